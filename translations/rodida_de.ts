<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DialectPage</name>
    <message>
        <source>The dialect Rodida reads</source>
        <translation>Der Dialekt, den Rodida liest</translation>
    </message>
    <message>
        <source>A part program is plain text, one block a line. Rodida reads these words; everything else is ignored:</source>
        <translation>Ein Teileprogramm ist reiner Text, ein Satz je Zeile. Rodida liest diese Wörter; alles andere wird übergangen:</translation>
    </message>
    <message>
        <source>a straight move</source>
        <translation>eine gerade Bewegung</translation>
    </message>
    <message>
        <source>or</source>
        <translation>oder</translation>
    </message>
    <message>
        <source>an arc, clockwise or counter-clockwise, by its centre offsets I and J or its radius R</source>
        <translation>ein Bogen im oder gegen den Uhrzeigersinn, mit den Mittelpunktabständen I und J oder dem Radius R</translation>
    </message>
    <message>
        <source>cutter radius compensation off, left, right; a line "G4?" stands for the side chosen under RadiusKorrektur</source>
        <translation>Fräserradiuskorrektur aus, links, rechts; eine Zeile „G4?“ steht für die unter RadiusKorrektur gewählte Seite</translation>
    </message>
    <message>
        <source>inch, metric</source>
        <translation>Zoll, metrisch</translation>
    </message>
    <message>
        <source>absolute, relative coordinates</source>
        <translation>absolute, relative Koordinaten</translation>
    </message>
    <message>
        <source>a line beginning with E ends the program</source>
        <translation>eine Zeile, die mit E beginnt, beendet das Programm</translation>
    </message>
    <message>
        <source>starts a comment, to the end of the line</source>
        <translation>beginnt einen Kommentar bis zum Ende der Zeile</translation>
    </message>
    <message>
        <source>A short program</source>
        <translation>Ein kurzes Programm</translation>
    </message>
    <message>
        <source>Metric, a square 20 mm wide cut 1 mm deep, then the end:</source>
        <translation>Metrisch, ein Quadrat von 20 mm, 1 mm tief geschnitten, dann das Ende:</translation>
    </message>
    <message>
        <source>Traps for programs written for other controls</source>
        <translation>Fallen für Programme, die für andere Steuerungen geschrieben sind</translation>
    </message>
    <message>
        <source>The program check reports each of these in the findings, at the line as your editor counts it.</source>
        <translation>Die Programmprüfung meldet jede davon in den Befunden, an der Zeile, wie Ihr Editor sie zählt.</translation>
    </message>
    <message>
        <source>Line ends are CR</source>
        <translation>Zeilenenden sind CR</translation>
    </message>
    <message>
        <source>A line ends at a carriage return (CR or CR LF). A file with LF line ends only, as most editors on Linux and macOS write it, is one single line: convert it to CR LF (the import does that).</source>
        <translation>Eine Zeile endet an einem Wagenrücklauf (CR oder CR LF). Eine Datei mit reinen LF-Zeilenenden, wie die meisten Editoren unter Linux und macOS sie schreiben, ist eine einzige Zeile: wandeln Sie sie in CR LF um (der Import tut das).</translation>
    </message>
    <message>
        <source>G1 X10⏎G1 Y10⏎   with LF only: one line, "G1X10G1Y10"</source>
        <translation>G1 X10⏎G1 Y10⏎   nur mit LF: eine Zeile, „G1X10G1Y10“</translation>
    </message>
    <message>
        <source>Upper case</source>
        <translation>Großbuchstaben</translation>
    </message>
    <message>
        <source>Words are found by their capital letter: a lower-case word is not read.</source>
        <translation>Wörter werden an ihrem Großbuchstaben erkannt: ein kleingeschriebenes Wort wird nicht gelesen.</translation>
    </message>
    <message>
        <source>g1 x10   is no move;   G1 X10   is</source>
        <translation>g1 x10   ist keine Bewegung;   G1 X10   ist eine</translation>
    </message>
    <message>
        <source>Omitted coordinates are 0</source>
        <translation>Ausgelassene Koordinaten sind 0</translation>
    </message>
    <message>
        <source>A coordinate a line leaves out is 0 in absolute mode, not kept from the line before as most controls keep it.</source>
        <translation>Eine Koordinate, die eine Zeile auslässt, ist im Absolutmodus 0; sie wird nicht aus der Zeile davor übernommen, wie die meisten Steuerungen es tun.</translation>
    </message>
    <message>
        <source>G1 X10 Y5 Z-1
G1 X20      goes to X 20, Y 0, Z 0: write G1 X20 Y5 Z-1</source>
        <translation>G1 X10 Y5 Z-1
G1 X20      fährt nach X 20, Y 0, Z 0: schreiben Sie G1 X20 Y5 Z-1</translation>
    </message>
    <message>
        <source>The cutter radius is in tenths of the program's unit</source>
        <translation>Der Fräserradius ist in Zehnteln der Programmeinheit</translation>
    </message>
    <message>
        <source>FräserRadius counts tenths of the unit the program sets: the default 50 is 5 mm after G71, but 5 inches (127 mm) after G70.</source>
        <translation>FräserRadius zählt Zehntel der Einheit, die das Programm festlegt: der Vorgabewert 50 ist nach G71 5 mm, nach G70 aber 5 Zoll (127 mm).</translation>
    </message>
    <message>
        <source>G70   with FräserRadius 50: a cutter 10 inches across</source>
        <translation>G70   mit FräserRadius 50: ein Fräser von 10 Zoll Durchmesser</translation>
    </message>
    <message>
        <source>G0 is not a move</source>
        <translation>G0 ist keine Bewegung</translation>
    </message>
    <message>
        <source>Words outside the dialect do nothing: G0 rapids, M, F, S, T, N and the rest are ignored, so a G0 move does not move the tool.</source>
        <translation>Wörter außerhalb des Dialekts bewirken nichts: G0-Eilgänge, M, F, S, T, N und der Rest werden übergangen, eine G0-Bewegung bewegt das Werkzeug also nicht.</translation>
    </message>
    <message>
        <source>G0 X50 Y50   the tool stays where it is; write G1 X50 Y50 Z10</source>
        <translation>G0 X50 Y50   das Werkzeug bleibt, wo es ist; schreiben Sie G1 X50 Y50 Z10</translation>
    </message>
    <message>
        <source>Z is in whole units</source>
        <translation>Z ist in ganzen Einheiten</translation>
    </message>
    <message>
        <source>Z is read as a whole number of program units, rounded to the nearest.</source>
        <translation>Z wird als ganze Zahl von Programmeinheiten gelesen, auf die nächste gerundet.</translation>
    </message>
    <message>
        <source>Z-1.6 is read as Z-2, Z-0.5 as Z0 (no cut)</source>
        <translation>Z-1.6 wird als Z-2 gelesen, Z-0.5 als Z0 (kein Schnitt)</translation>
    </message>
    <message>
        <source>What the import does</source>
        <translation>Was der Import tut</translation>
    </message>
    <message>
        <source>A program for LinuxCNC, grbl or a CAM post-processor is offered an Import above the listing (or: rodida-sim --import). The import translates it line by line: G0 and G1 become G1, arcs keep I and J or R, G20 inches become millimetres under G71, M2 or M30 becomes the end line E. Every move is written with all three axes and Z in whole millimetres; feeds, spindle, coolant, tool changes and line numbers are dropped with a note. Parameters, subroutines and canned cycles are flattened through LinuxCNC's rs274 where it is installed. A program already in this dialect with LF line ends or in lower case only gets CR LF line ends and capital letters. The listing keeps the original's line numbers.</source>
        <translation>Einem Programm für LinuxCNC, grbl oder einen CAM-Postprozessor wird über der Auflistung ein Import angeboten (oder: rodida-sim --import). Der Import übersetzt es Zeile für Zeile: G0 und G1 werden G1, Bögen behalten I und J oder R, G20-Zoll werden unter G71 zu Millimetern, M2 oder M30 wird die Endzeile E. Jede Bewegung wird mit allen drei Achsen geschrieben und Z in ganzen Millimetern; Vorschübe, Spindel, Kühlmittel, Werkzeugwechsel und Satznummern entfallen mit einem Hinweis. Parameter, Unterprogramme und Zyklen werden durch rs274 von LinuxCNC aufgelöst, wo es installiert ist. Ein Programm, das schon in diesem Dialekt ist, mit LF-Zeilenenden oder in Kleinbuchstaben, bekommt nur CR-LF-Zeilenenden und Großbuchstaben. Die Auflistung behält die Zeilennummern des Originals.</translation>
    </message>
</context>
<context>
    <name>ExtentsOverlay</name>
    <message>
        <source>Path %1 %2</source>
        <translation>Weg %1 %2</translation>
    </message>
    <message>
        <source>No cut</source>
        <translation>Kein Schnitt</translation>
    </message>
    <message>
        <source>Cut %1 %2</source>
        <translation>Schnitt %1 %2</translation>
    </message>
    <message>
        <source>path</source>
        <translation>Weg</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>Schnitt</translation>
    </message>
</context>
<context>
    <name>FormControls</name>
    <message>
        <source>Draw the loaded program</source>
        <translation>Das geladene Programm zeichnen</translation>
    </message>
    <message>
        <source>Stop the run</source>
        <translation>Den Lauf anhalten</translation>
    </message>
    <message>
        <source>Open a part program; during a run: the next move (Space)</source>
        <translation>Ein Teileprogramm öffnen; während eines Laufs: die nächste Bewegung (Leertaste)</translation>
    </message>
    <message>
        <source>Switch between stopping after every move and running through</source>
        <translation>Zwischen Halt nach jeder Bewegung und Durchlaufen umschalten</translation>
    </message>
</context>
<context>
    <name>HelpMenu</name>
    <message>
        <source>Shows what a three-axis milling machine would cut for a CNC part program, step by step, with the cutter radius compensation and a log of every move.</source>
        <translation>Zeigt, was eine dreiachsige Fräsmaschine für ein CNC-Teileprogramm schneiden würde, Schritt für Schritt, mit der Fräserradiuskorrektur und einem Protokoll jeder Bewegung.</translation>
    </message>
    <message>
        <source>Licence: none has been granted yet; all rights reserved. The import may call rs274, LinuxCNC's interpreter, which is not part of Rodida.</source>
        <translation>Lizenz: bisher wurde keine erteilt; alle Rechte vorbehalten. Der Import kann rs274 aufrufen, den Interpreter von LinuxCNC, der nicht Teil von Rodida ist.</translation>
    </message>
    <message>
        <source>About Rodida</source>
        <translation>Über Rodida</translation>
    </message>
    <message>
        <source>NextPos: during a run in STEP mode, the next move</source>
        <translation>NextPos: während eines Laufs im STEP-Modus die nächste Bewegung</translation>
    </message>
    <message>
        <source>Mouse wheel</source>
        <translation>Mausrad</translation>
    </message>
    <message>
        <source>Zoom around the pointer</source>
        <translation>Um den Mauszeiger zoomen</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>Ziehen</translation>
    </message>
    <message>
        <source>Move the picture</source>
        <translation>Das Bild verschieben</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>The &amp;dialect</source>
        <translation>Der &amp;Dialekt</translation>
    </message>
    <message>
        <source>The dialect</source>
        <translation>Der Dialekt</translation>
    </message>
    <message>
        <source>&amp;Keyboard shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
    <message>
        <source>&amp;About Rodida</source>
        <translation>Ü&amp;ber Rodida</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>As the &amp;system says</source>
        <translation>Wie das &amp;System es sagt</translation>
    </message>
    <message>
        <source>The language changes when Rodida is started again.</source>
        <translation>Die Sprache wechselt beim nächsten Start von Rodida.</translation>
    </message>
</context>
<context>
    <name>PictureGrid</name>
    <message>
        <source>grid %1 %2</source>
        <translation>Raster %1 %2</translation>
    </message>
</context>
<context>
    <name>PictureRuler</name>
    <message>
        <source>%1 %2  ΔX %3  ΔY %4</source>
        <translation>%1 %2  ΔX %3  ΔY %4</translation>
    </message>
</context>
<context>
    <name>PictureZoom</name>
    <message>
        <source>1:1</source>
        <translation>1:1</translation>
    </message>
    <message>
        <source>%1×</source>
        <translation>%1×</translation>
    </message>
</context>
<context>
    <name>ReliefView</name>
    <message>
        <source>Depth (%1)</source>
        <translation>Tiefe (%1)</translation>
    </message>
</context>
<context>
    <name>RunStatus</name>
    <message numerus="yes">
        <source>%n lines</source>
        <translation>
            <numerusform>%n Zeile</numerusform>
            <numerusform>%n Zeilen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n steps</source>
        <translation>
            <numerusform>%n Schritt</numerusform>
            <numerusform>%n Schritte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SideView</name>
    <message>
        <source>Z (%1)</source>
        <translation>Z (%1)</translation>
    </message>
    <message>
        <source>Y (%1)</source>
        <translation>Y (%1)</translation>
    </message>
    <message>
        <source>X (%1)</source>
        <translation>X (%1)</translation>
    </message>
</context>
<context>
    <name>rodida::FindingsPanel</name>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Finding</source>
        <translation>Befund</translation>
    </message>
</context>
<context>
    <name>rodida::ImportOffer</name>
    <message>
        <source>as Rodida's own dialect: the import only %1</source>
        <translation>als Rodidas eigener Dialekt: der Import %1</translation>
    </message>
    <message>
        <source>from common G-code, translated line by line</source>
        <translation>aus üblichem G-Code, Zeile für Zeile übersetzt</translation>
    </message>
    <message>
        <source>from common G-code, flattened through rs274 (its moves carry no line of the original)</source>
        <translation>aus üblichem G-Code, durch rs274 aufgelöst (seine Bewegungen tragen keine Zeile des Originals)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Translate the program into this program's dialect and preview that</source>
        <translation>Das Programm in den Dialekt dieses Programms übersetzen und die Übersetzung zeigen</translation>
    </message>
    <message>
        <source>Load as written</source>
        <translation>Wie geschrieben laden</translation>
    </message>
    <message>
        <source>This file is in Rodida's dialect %1, which Rodida does not read as it is: the import only %2.</source>
        <translation>Diese Datei ist in Rodidas Dialekt %1, was Rodida so nicht liest: der Import %2.</translation>
    </message>
    <message>
        <source>This file is not in Rodida's dialect: it looks like common G-code (LinuxCNC, grbl, CAM output), which draws little or nothing as it is. Import it to preview it.</source>
        <translation>Diese Datei ist nicht in Rodidas Dialekt: sie sieht nach üblichem G-Code aus (LinuxCNC, grbl, CAM-Ausgabe), der so wenig oder nichts zeichnet. Importieren Sie sie, um sie anzusehen.</translation>
    </message>
    <message>
        <source>Imported %1. Line numbers are the original's.</source>
        <translation>Importiert %1. Die Zeilennummern sind die des Originals.</translation>
    </message>
    <message>
        <source>Cutter radius %1 (line %2)</source>
        <translation>Fräserradius %1 (Zeile %2)</translation>
    </message>
    <message>
        <source>The program's own cutter radius, %1 mm, for the radius field</source>
        <translation>Der eigene Fräserradius des Programms, %1 mm, für das Radiusfeld</translation>
    </message>
</context>
<context>
    <name>rodida::LogView</name>
    <message>
        <source>Log: %1</source>
        <translation>Protokoll: %1</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 (%2), read-only</source>
        <translation>%1 (%2), nur lesen</translation>
    </message>
    <message>
        <source>%1: the first %2 of %3 are shown; scroll to the end to read on (read-only)</source>
        <translation>%1: die ersten %2 von %3 werden gezeigt; ans Ende blättern, um weiterzulesen (nur lesen)</translation>
    </message>
</context>
<context>
    <name>rodida::MainWindow</name>
    <message>
        <source>Cancel import</source>
        <translation>Import abbrechen</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Befunde</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>&amp;Save picture...</source>
        <translation>Bild &amp;speichern...</translation>
    </message>
    <message>
        <source>Open the &amp;log</source>
        <translation>&amp;Protokoll öffnen</translation>
    </message>
    <message>
        <source>&amp;DRAW again when the file changes</source>
        <translation>&amp;DRAW erneut, wenn sich die Datei ändert</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Fit the whole picture</source>
        <translation>&amp;Ganzes Bild einpassen</translation>
    </message>
    <message>
        <source>Show the whole picture at 1:1 (Ctrl+0, Home)</source>
        <translation>Das ganze Bild 1:1 zeigen (Strg+0, Pos1)</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Vergrößern</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Open a part program</source>
        <translation>Ein Teileprogramm öffnen</translation>
    </message>
    <message>
        <source>The file changed on disk and was loaded again.</source>
        <translation>Die Datei hat sich auf der Platte geändert und wurde neu geladen.</translation>
    </message>
    <message>
        <source>%1 (imported; the original's lines)</source>
        <translation>%1 (importiert; die Zeilen des Originals)</translation>
    </message>
    <message>
        <source>%1 (imported as Rodida's own dialect)</source>
        <translation>%1 (als Rodidas eigener Dialekt importiert)</translation>
    </message>
    <message>
        <source>%1 (imported from common G-code)</source>
        <translation>%1 (aus üblichem G-Code importiert)</translation>
    </message>
    <message>
        <source>Importing %1...</source>
        <translation>%1 wird importiert...</translation>
    </message>
    <message>
        <source>Importing %1: %2 of rs274's moves so far...</source>
        <translation>%1 wird importiert: bisher %2 Bewegungen von rs274...</translation>
    </message>
    <message>
        <source>Import of %1 dropped: another program was opened meanwhile</source>
        <translation>Import von %1 verworfen: inzwischen wurde ein anderes Programm geöffnet</translation>
    </message>
    <message>
        <source>Import of %1 cancelled</source>
        <translation>Import von %1 abgebrochen</translation>
    </message>
    <message>
        <source>Not imported: see the findings for why the import stopped</source>
        <translation>Nicht importiert: warum der Import anhielt, steht in den Befunden</translation>
    </message>
    <message>
        <source>%1: the import stopped at an error finding.</source>
        <translation>%1: der Import hielt an einem Fehlerbefund an.</translation>
    </message>
    <message>
        <source>Not loaded: %1: %2</source>
        <translation>Nicht geladen: %1: %2</translation>
    </message>
    <message>
        <source>%1: it was not saved.</source>
        <translation>%1: es wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Picture saved to %1</source>
        <translation>Bild gespeichert unter %1</translation>
    </message>
    <message>
        <source>Save the picture</source>
        <translation>Das Bild speichern</translation>
    </message>
    <message>
        <source>There is no log yet: DRAW writes it.</source>
        <translation>Es gibt noch kein Protokoll: DRAW schreibt es.</translation>
    </message>
    <message>
        <source>The program loaded before stays.</source>
        <translation>Das zuvor geladene Programm bleibt.</translation>
    </message>
    <message>
        <source>No viewer opened the log: it is shown here</source>
        <translation>Kein Betrachter hat das Protokoll geöffnet: es wird hier gezeigt</translation>
    </message>
</context>
<context>
    <name>rodida::PictureMarks</name>
    <message>
        <source>&amp;Grid</source>
        <translation>&amp;Raster</translation>
    </message>
    <message>
        <source>&amp;Extents boxes</source>
        <translation>&amp;Ausdehnungsrahmen</translation>
    </message>
    <message>
        <source>How much the picture is enlarged</source>
        <translation>Wie stark das Bild vergrößert ist</translation>
    </message>
</context>
<context>
    <name>rodida::RunStatus</name>
    <message>
        <source>Where the tool is</source>
        <translation>Wo das Werkzeug ist</translation>
    </message>
    <message>
        <source>The point under the mouse</source>
        <translation>Der Punkt unter der Maus</translation>
    </message>
    <message>
        <source>Running line %1 of %2</source>
        <translation>Läuft: Zeile %1 von %2</translation>
    </message>
    <message>
        <source>Ready: open a part program</source>
        <translation>Bereit: ein Teileprogramm öffnen</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Paused at line %1 (NextPos or Space goes on)</source>
        <translation>Angehalten in Zeile %1 (NextPos oder Leertaste geht weiter)</translation>
    </message>
    <message>
        <source>Stopped at line %1</source>
        <translation>Gestoppt in Zeile %1</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>Zoll</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Werkzeug</translation>
    </message>
    <message>
        <source>Pointer</source>
        <translation>Zeiger</translation>
    </message>
    <message>
        <source>Ready: %1</source>
        <translation>Bereit: %1</translation>
    </message>
    <message>
        <source>Finished: %1, %2, %3</source>
        <translation>Fertig: %1, %2, %3</translation>
    </message>
</context>
<context>
    <name>rodida::TForm1</name>
    <message>
        <source>There is not enough memory to draw this program.</source>
        <translation>Der Speicher reicht nicht, um dieses Programm zu zeichnen.</translation>
    </message>
</context>
<context>
    <name>rodida::ViewSwitch</name>
    <message>
        <source>&amp;Picture</source>
        <translation>&amp;Bild</translation>
    </message>
    <message>
        <source>The picture of the cut (Ctrl+1)</source>
        <translation>Das Bild des Schnitts (Strg+1)</translation>
    </message>
    <message>
        <source>&amp;Relief</source>
        <translation>&amp;Relief</translation>
    </message>
    <message>
        <source>The relief of the cut, coloured by depth (Ctrl+2)</source>
        <translation>Das Relief des Schnitts, nach Tiefe gefärbt (Strg+2)</translation>
    </message>
    <message>
        <source>&amp;X-Z</source>
        <translation>&amp;X-Z</translation>
    </message>
    <message>
        <source>The path from the front: X across, Z up (Ctrl+3)</source>
        <translation>Der Weg von vorn: X quer, Z nach oben (Strg+3)</translation>
    </message>
    <message>
        <source>&amp;Y-Z</source>
        <translation>&amp;Y-Z</translation>
    </message>
    <message>
        <source>The path from the side: Y across, Z up (Ctrl+4)</source>
        <translation>Der Weg von der Seite: Y quer, Z nach oben (Strg+4)</translation>
    </message>
    <message>
        <source>Stretch Z &amp;less</source>
        <translation>Z &amp;weniger strecken</translation>
    </message>
    <message>
        <source>Stretch Z half as much in the side views</source>
        <translation>Z in den Seitenansichten halb so stark strecken</translation>
    </message>
    <message>
        <source>Stretch Z &amp;more</source>
        <translation>Z &amp;mehr strecken</translation>
    </message>
    <message>
        <source>Stretch Z twice as much in the side views</source>
        <translation>Z in den Seitenansichten doppelt so stark strecken</translation>
    </message>
    <message>
        <source>How much Z is stretched against X and Y in the side views</source>
        <translation>Wie stark Z gegenüber X und Y in den Seitenansichten gestreckt ist</translation>
    </message>
    <message>
        <source>Depth %1</source>
        <translation>Tiefe %1</translation>
    </message>
</context>
</TS>