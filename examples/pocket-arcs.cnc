; Rounded pocket: corners as arcs by centre offsets (I, J) and by radius (R).
; The compensation side is the one chosen in the window (G4?).
G71
G90
G4?
G1 X20 Y0 Z5
G1 X20 Y0 Z-1
G1 X80 Y0 Z-1
G3 X100 Y20 I0 J20 Z-1
G1 X100 Y60 Z-1
G3 X80 Y80 R20 Z-1
G1 X20 Y80 Z-1
G3 X0 Y60 I0 J-20 Z-1
G1 X0 Y20 Z-1
G3 X20 Y0 R20 Z-1
G1 X20 Y0 Z5
G40
END
