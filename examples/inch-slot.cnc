; A bracket in inches: a slot with round ends.
G70
G90
G1 X0.5 Y0.5 Z1
G1 X0.5 Y0.5 Z-1
G1 X2.5 Y0.5 Z-1
G3 X2.5 Y1.5 I0 J0.5 Z-1
G1 X0.5 Y1.5 Z-1
G3 X0.5 Y0.5 I0 J-0.5 Z-1
G1 X0.5 Y0.5 Z1
END
