; A staircase in relative coordinates: each move adds to the last point.
G71
G90
G1 X5 Y5 Z2
G91
G1 Z-3
G1 X20
G1 Y10
G1 X20
G1 Y10
G1 X20
G1 Y-20
G1 X-60
G1 Z3
G90
END
