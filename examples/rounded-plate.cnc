; Rounded rectangle, cut clockwise: every corner is an arc (G2) that joins its two
; edges tangentially. The compensation side is the one chosen in the window (G4?):
; left of the path (Links) cuts around a plate, right of it (Rechts) inside a pocket.
G71
G90
G4?
G1 X10 Y60 Z5
G1 X10 Y60 Z-2
G1 X90 Y60 Z-2
G2 X100 Y50 I0 J-10 Z-2
G1 X100 Y10 Z-2
G2 X90 Y0 I-10 J0 Z-2
G1 X10 Y0 Z-2
G2 X0 Y10 I0 J10 Z-2
G1 X0 Y50 Z-2
G2 X10 Y60 I10 J0 Z-2
G1 X10 Y60 Z5
G40
END
