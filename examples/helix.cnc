; A helix: full circles that each descend 2 mm.
G71
G90
G1 X30 Y20 Z2
G1 X30 Y20 Z0
G2 X30 Y20 Z-2 I-20 J0
G2 X30 Y20 Z-4 I-20 J0
G2 X30 Y20 Z-4 I-20 J0
G1 X30 Y20 Z2
END
