; Plate with a notch, cut around the outside with the cutter left of the
; path (G41): outside corners get a corner arc, the notch has inside corners.
; Then a window inside the plate, cut with the cutter right of the path (G42).
G71
G90
G41
G1 X0 Y0 Z5        ; approach
G1 X0 Y0 Z-2       ; plunge
G1 X0 Y80 Z-2
G1 X50 Y80 Z-2
G1 X50 Y60 Z-2     ; into the notch
G1 X70 Y60 Z-2
G1 X70 Y80 Z-2
G1 X120 Y80 Z-2
G1 X120 Y0 Z-2
G1 X0 Y0 Z-2
G1 X0 Y0 Z5        ; retract
G40
G42
G1 X30 Y20 Z5
G1 X30 Y20 Z-2
G1 X30 Y45 Z-2
G1 X90 Y45 Z-2
G1 X90 Y20 Z-2
G1 X30 Y20 Z-2
G1 X30 Y20 Z5
G40
END
