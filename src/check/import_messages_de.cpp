// The German texts of the import's findings (message_language.h), keyed by their English
// patterns. The import groups a kind of finding with its lines ("; lines 3, 5 and 2 more"):
// those endings and the "%w dropped: why" texts have general patterns, which yield where a
// particular one matches too.
#include "check/message_language.h"

namespace rodida {

// Supplies one of the two tables from which Catalogue builds the German catalogue, compiling each
// entry once, after those of GermanMessages(). TranslatedAt picks an entry by its English text,
// and Filled puts the captures into the German by number, translating them in turn unless they are
// quoted words; so a translation may reorder its placeholders but must use the English side's
// numbers. Entries marked true match only inside such a capture, never a whole finding. An English
// text must equal the finding's wording to the letter: otherwise a general pattern takes it, or it
// stays English, without an error.
const std::vector<MessagePattern>& GermanImportMessages() {
  static const std::vector<MessagePattern> messages = {
      // A program in this dialect, written otherwise.
      {"the program is already in this program's dialect: it runs as it is, without an import",
       "das Programm ist schon im Dialekt dieses Programms: es läuft, wie es ist, ohne Import"},
      {"the program is in this dialect {1}: the import only {2}",
       "das Programm ist in diesem Dialekt {1}: der Import {2}"},
      {"with {1} line ends and in lower case", "mit Zeilenenden {1} und in Kleinbuchstaben"},
      {"with {1} line ends", "mit Zeilenenden {1}"},
      {"in lower case", "in Kleinbuchstaben"},
      {"converts its line ends to CR LF", "wandelt nur seine Zeilenenden in CR LF um"},
      {"writes its letters in capitals", "schreibt nur seine Buchstaben groß"},

      // Where the translation stops.
      {"{1} needs the common dialect's interpreter",
       "{1} braucht den Interpreter des üblichen Dialekts"},
      {"parameter {1}", "der Parameter {1}", true},
      {"expression {1}", "der Ausdruck {1}", true},
      {"O-word {1}", "das O-Wort {1}", true},
      {"polar coordinate {1}", "die Polarkoordinate {1}", true},
      {"{1}; the program is flattened through rs274 instead",
       "{1}; das Programm wird stattdessen durch rs274 aufgelöst"},
      {"{1}: flattening through rs274 is turned off",
       "{1}: das Auflösen durch rs274 ist abgeschaltet"},
      {"{1}: flattening needs rs274, LinuxCNC's interpreter (Debian package {2}), which is not "
       "installed",
       "{1}: das Auflösen braucht rs274, den Interpreter von LinuxCNC (Debian-Paket {2}), der "
       "nicht installiert ist"},
      {"flattening needs rs274, LinuxCNC's interpreter (Debian package {1}), which is not "
       "installed",
       "das Auflösen braucht rs274, den Interpreter von LinuxCNC (Debian-Paket {1}), der nicht "
       "installiert ist"},
      {"this line", "diese Zeile"},
      {"the letter {1} is written twice", "der Buchstabe {1} steht zweimal"},
      {"{1} is not a G code", "{1} ist kein G-Code"},
      {"{1} is not a G code this import knows", "{1} ist kein G-Code, den dieser Import kennt"},
      {"{1} ({2}) cannot be translated line by line",
       "{1} ({2}) lässt sich nicht Zeile für Zeile übersetzen"},
      {"a canned cycle", "ein Zyklus"},
      {"threading", "Gewindeschneiden"},
      {"a NURBS curve", "eine NURBS-Kurve"},
      {"a move to a stored position", "eine Fahrt zu einer gespeicherten Position"},
      {"a coordinate offset", "eine Koordinatenverschiebung"},
      {"lathe diameter mode", "Durchmesserangabe der Drehmaschine"},
      {"a lathe cycle", "ein Drehzyklus"},
      {"a plane of the U, V and W axes", "eine Ebene der Achsen U, V und W"},
      {"setting offsets or tool data", "Verschiebungen oder Werkzeugdaten setzen"},
      {"coordinates without a motion (G0, G1, G2 or G3) in force",
       "Koordinaten ohne wirksame Bewegungsart (G0, G1, G2 oder G3)"},
      {"an arc of {1} turns: turns are a whole number, 1 or more",
       "ein Bogen von {1} Umläufen: Umläufe sind eine ganze Zahl, 1 oder mehr"},
      {"a spline outside the XY plane (G17)", "ein Spline außerhalb der XY-Ebene (G17)"},
      {"a spline that moves in Z", "ein Spline, der sich in Z bewegt"},
      {"a quadratic spline (G5.1) needs both I and J",
       "ein quadratischer Spline (G5.1) braucht I und J"},
      {"a cubic spline (G5) needs both P and Q", "ein kubischer Spline (G5) braucht P und Q"},
      {"this curve would take more than 100000 moves to write here",
       "diese Kurve bräuchte hier mehr als 100000 Bewegungen"},
      {"the spline's points are out of range",
       "die Punkte des Splines liegen außerhalb des Bereichs"},
      {"an arc given by R whose end is its start",
       "ein mit R gegebener Bogen, dessen Ende sein Anfang ist"},
      {"the arc's radius R is less than half the distance from its start to its end",
       "der Radius R des Bogens ist kleiner als der halbe Abstand von seinem Anfang zu seinem "
       "Ende"},
      {"an arc without {1} or R", "ein Bogen ohne {1} oder R"},
      {"the arc's end does not lie on its circle (radius {1} mm at the start, {2} mm at the end)",
       "das Ende des Bogens liegt nicht auf seinem Kreis (Radius {1} mm am Anfang, {2} mm am "
       "Ende)"},
      {"a comment \"(\" is not closed on its line",
       "ein Kommentar \"(\" wird in seiner Zeile nicht geschlossen"},
      {"\"{1}\" where a word's letter was expected",
       "\"{1}\", wo der Buchstabe eines Worts erwartet wurde"},
      {"the word {1} has no number", "das Wort {1} hat keine Zahl"},
      {"{1} beyond +-83886 mm cannot be written to the hundredth of a millimetre",
       "{1} jenseits von +-83886 mm lässt sich nicht auf den Hundertstelmillimeter schreiben"},
      {"Z beyond +-8388608 mm cannot be written as a whole number",
       "Z jenseits von +-8388608 mm lässt sich nicht als ganze Zahl schreiben"},

      // What the translation changes.
      {"\"%\" lines dropped", "\"%\"-Zeilen entfernt"},
      {"lines after the program end not translated",
       "Zeilen nach dem Programmende nicht übersetzt"},
      {"block delete \"/\" ignored: the line is translated",
       "Satzausblendung \"/\" übergangen: die Zeile wird übersetzt"},
      {"coordinates alone continue the last motion: written with its G word",
       "Koordinaten allein setzen die letzte Bewegungsart fort: mit ihrem G-Wort geschrieben"},
      {"G0 rapids written as G1 straight moves",
       "G0-Eilgänge als gerade G1-Bewegungen geschrieben"},
      {"no G20 or G21 before the first move: millimetres assumed",
       "kein G20 oder G21 vor der ersten Bewegung: Millimeter angenommen"},
      {"rigid tapping ({1}) written as its straight moves in and back out",
       "Gewindebohren ({1}) als seine geraden Bewegungen hinein und wieder heraus geschrieben"},
      {"rigid tapping written as its straight moves in and back out",
       "Gewindebohren als seine geraden Bewegungen hinein und wieder heraus geschrieben"},
      {"probing ({1}) moves to its programmed end here: a real probe stops earlier, where it "
       "touches",
       "Antasten ({1}) fährt hier bis zu seinem programmierten Ende: ein echter Taster hält "
       "früher an, wo er berührt"},
      {"probing moves to its programmed end here: a real probe stops earlier, where it touches",
       "Antasten fährt hier bis zu seinem programmierten Ende: ein echter Taster hält früher an, "
       "wo er berührt"},
      {"absolute arc centres (G90.1) written as offsets from the arc's start",
       "absolute Bogenmittelpunkte (G90.1) als Abstände vom Bogenanfang geschrieben"},
      {"arcs in the XZ and YZ planes ({1}) written as straight moves within 0.01 mm of the arc: "
       "arcs here lie in the XY plane",
       "Bögen in den Ebenen XZ und YZ ({1}) als gerade Bewegungen auf 0,01 mm am Bogen "
       "geschrieben: Bögen liegen hier in der XY-Ebene"},
      {"arcs in the XZ and YZ planes written as straight moves within 0.01 mm of the arc: arcs "
       "here lie in the XY plane",
       "Bögen in den Ebenen XZ und YZ als gerade Bewegungen auf 0,01 mm am Bogen geschrieben: "
       "Bögen liegen hier in der XY-Ebene"},
      {"full turns of more than 100 mm radius written as half arcs: a turn in one block would "
       "plan more steps than the arc stepper counts",
       "volle Umläufe von mehr als 100 mm Radius als Halbbögen geschrieben: ein Umlauf in einem "
       "Satz plante mehr Schritte, als der Bogenschrittgeber zählt"},
      {"arcs of several turns (P) written a block a turn",
       "Bögen mehrerer Umläufe (P) mit einem Satz je Umlauf geschrieben"},
      {"splines ({1}) written as straight moves within 0.01 mm of the curve",
       "Splines ({1}) als gerade Bewegungen auf 0,01 mm an der Kurve geschrieben"},
      {"no M2, M30 or closing \"%\": the end line E added",
       "kein M2, M30 oder schließendes \"%\": die Endzeile E angefügt"},
      {"Z written in whole millimetres, rounded to the nearest but never to 0 (Z-0.5 becomes "
       "Z-1): Z is read here as a whole number, and only its sign tells cut from travel",
       "Z in ganzen Millimetern geschrieben, auf die nächste gerundet, aber nie auf 0 (Z-0.5 "
       "wird Z-1): Z wird hier als ganze Zahl gelesen, und nur sein Vorzeichen unterscheidet "
       "Schnitt von Fahrt"},
      {"inch values converted to millimetres under G71: inch mode here resolves only 1/39 inch "
       "(0.65 mm), millimetres 0.01 mm",
       "Zollwerte unter G71 in Millimeter umgerechnet: im Zollmodus löst es hier nur 1/39 Zoll "
       "(0,65 mm) auf, in Millimetern 0,01 mm"},
      {"line numbers {1} dropped", "Satznummern {1} entfernt"},
      {"rs274's calls {1} dropped: {2}", "die Aufrufe {1} von rs274 entfernt: {2}"},
      {"moves of the A, B, C, U, V and W axes", "Bewegungen der Achsen A, B, C, U, V und W"},
      {"words", "Wörter"},
      {"the preview does not dwell", "die Vorschau verweilt nicht"},
      {"arcs here are always in the XY plane", "Bögen liegen hier immer in der XY-Ebene"},
      {"no tool length offsets here", "hier gibt es keine Werkzeuglängenkorrektur"},
      {"moves are read in program coordinates", "Bewegungen werden in Programmkoordinaten gelesen"},
      {"the program is shown in its own coordinates",
       "das Programm wird in seinen eigenen Koordinaten gezeigt"},
      {"no path control here", "hier gibt es keine Bahnsteuerung"},
      {"no canned cycle is in force", "kein Zyklus ist wirksam"},
      {"the preview does not feed", "die Vorschau hat keinen Vorschub"},
      {"no spindle here", "hier gibt es keine Spindel"},
      {"no canned cycle here", "hier gibt es keine Zyklen"},
      {"the cutter radius comes from the radius field",
       "der Fräserradius kommt aus dem Radiusfeld"},
      {"this preview has only X, Y and Z", "diese Vorschau hat nur X, Y und Z"},
      {"no meaning here", "hier ohne Bedeutung"},
      {"spindle, coolant, tool changes and pauses have no meaning here",
       "Spindel, Kühlmittel, Werkzeugwechsel und Pausen haben hier keine Bedeutung"},
      {"a user M code runs a program of the machine's own, which has no meaning here",
       "ein eigener M-Code startet ein Programm der Maschine selbst, das hier keine Bedeutung "
       "hat"},

      // The cutter radius a program gives itself.
      {"compensation uses the radius of tool {1} from the machine's tool table, which the "
       "program does not give: set the cutter radius field yourself",
       "die Korrektur nutzt den Radius von Werkzeug {1} aus der Werkzeugtabelle der Maschine, "
       "den das Programm nicht angibt: setzen Sie das Fräserradiusfeld selbst"},
      {"the program's cutter radius is {1} mm ({2}): {3} in the cutter radius field (tenths of "
       "a millimetre; beyond the arrows' 1 to 99, so type it in)",
       "der Fräserradius des Programms ist {1} mm ({2}): {3} im Fräserradiusfeld (Zehntel "
       "Millimeter; jenseits der 1 bis 99 der Pfeile, also eintippen)"},
      {"the program's cutter radius is {1} mm ({2}): {3} in the cutter radius field (tenths of "
       "a millimetre)",
       "der Fräserradius des Programms ist {1} mm ({2}): {3} im Fräserradiusfeld (Zehntel "
       "Millimeter)"},
      {"the cutter radius changes to {1} mm ({2}): a run here uses one radius, the field's, "
       "throughout",
       "der Fräserradius wechselt auf {1} mm ({2}): ein Lauf hier nutzt durchweg einen Radius, "
       "den des Feldes"},
      {"half the diameter D", "der halbe Durchmesser D"},
      {"the radius of tool {1} set by G10 L1", "der Radius von Werkzeug {1}, gesetzt mit G10 L1"},

      // rs274.
      {"call {1} of rs274's output ({2}): {3}", "Aufruf {1} der Ausgabe von rs274 ({2}): {3}"},
      {"its coordinates cannot be read", "seine Koordinaten lassen sich nicht lesen"},
      {"an arc in a plane of the U, V and W axes",
       "ein Bogen in einer Ebene der Achsen U, V und W"},
      {"its turns cannot be read", "seine Umläufe lassen sich nicht lesen"},
      {"rs274 tells of a spline only how many control points it has, not its path: the spline is "
       "left out, and the move after it starts where it began",
       "rs274 nennt von einem Spline nur die Zahl seiner Kontrollpunkte, nicht seinen Weg: der "
       "Spline entfällt, und die Bewegung danach beginnt, wo er begann"},
      {"rs274's output holds a line longer than {1} characters, which no canonical call has",
       "die Ausgabe von rs274 enthält eine Zeile mit mehr als {1} Zeichen, wie sie kein "
       "kanonischer Aufruf hat"},
      {"flattened through rs274, LinuxCNC's interpreter: the translation holds its canonical "
       "moves, which carry no source line, so findings name the call's number in rs274's output",
       "durch rs274, den Interpreter von LinuxCNC, aufgelöst: die Übersetzung enthält seine "
       "kanonischen Bewegungen, die keine Quellzeile tragen, also nennen die Befunde die Nummer "
       "des Aufrufs in der Ausgabe von rs274"},
      {"the import was cancelled after {1} of rs274's canonical calls: nothing was imported",
       "der Import wurde nach {1} kanonischen Aufrufen von rs274 abgebrochen: nichts wurde "
       "importiert"},
      {"rs274 ended without output: not one canonical call came from it",
       "rs274 endete ohne Ausgabe: kein einziger kanonischer Aufruf kam von ihm"},
      {"this file defines subroutines only: open the program that calls it",
       "diese Datei definiert nur Unterprogramme: öffnen Sie das Programm, das sie aufruft"},
      {"the program makes no move: nothing is drawn",
       "das Programm macht keine Bewegung: nichts wird gezeichnet"},
      {"rs274 stopped: the subroutine {1} called here is not defined in this file",
       "rs274 hielt an: das hier aufgerufene Unterprogramm {1} ist in dieser Datei nicht "
       "definiert"},
      {"rs274 stopped: the subroutine {1} called here is defined neither in this file nor in "
       "{2}.ngc beside it",
       "rs274 hielt an: das hier aufgerufene Unterprogramm {1} ist weder in dieser Datei noch in "
       "{2}.ngc daneben definiert"},
      {"rs274 stopped: {1} (at \"{2}\")", "rs274 hielt an: {1} (bei \"{2}\")"},
      {"rs274 stopped: {1}", "rs274 hielt an: {1}"},
      {"rs274 stopped", "rs274 hielt an"},
      {"rs274 was not run: {1}", "rs274 wurde nicht gestartet: {1}"},
      {"rs274 could not be started: {1}", "rs274 ließ sich nicht starten: {1}"},
      {"rs274 did not finish within {1}, the limit of an import",
       "rs274 wurde nicht innerhalb von {1} fertig, der Grenze eines Imports"},
      {"rs274's output passed {1}, the limit of an import",
       "die Ausgabe von rs274 überschritt {1}, die Grenze eines Imports"},
      {"rs274 used up {1} of processor time, the limit of an import",
       "rs274 verbrauchte {1} Rechenzeit, die Grenze eines Imports"},
      {"rs274 wrote a file larger than {1}, the limit of an import",
       "rs274 schrieb eine Datei größer als {1}, die Grenze eines Imports"},
      {"rs274 ran out of memory: it may use {1}, the limit of an import",
       "rs274 ging der Speicher aus: es darf {1} belegen, die Grenze eines Imports"},
      {"rs274 was ended by signal {1} ({2})", "rs274 wurde durch Signal {1} beendet ({2})"},
      {"1 second", "1 Sekunde", true},
      {"{1} seconds", "{1} Sekunden", true},
      {"cannot write {1}: {2}", "{1} kann nicht geschrieben werden: {2}"},
      {"cannot make {1}: {2}", "{1} kann nicht angelegt werden: {2}"},
      {"cannot find {1}", "{1} ist nicht zu finden"},
      {"cannot read {1}", "{1} kann nicht gelesen werden"},
      {"{1} is a folder", "{1} ist ein Ordner"},
      {"{1} is not a regular file", "{1} ist keine gewöhnliche Datei"},
      {"{1} is larger than 64 MiB, more than a program can be",
       "{1} ist größer als 64 MiB, mehr als ein Programm sein kann"},

      // The general endings, after every particular text.
      {"{1}; lines {2}", "{1}; Zeilen {2}"},
      {"{1}; line {2}", "{1}; Zeile {2}"},
      {"{1}; calls {2}", "{1}; Aufrufe {2}"},
      {"{1}; call {2}", "{1}; Aufruf {2}"},
      {"{1}; {2}, lines {3}", "{1}; {2}, Zeilen {3}"},
      {"{1}; {2}, line {3}", "{1}; {2}, Zeile {3}"},
      {"{1} and {2} more", "{1} und {2} weitere", true},
      {"{1} dropped: {2}", "{1} entfernt: {2}"},
      {"{1} and {2}", "{1} und {2}", true},
  };
  return messages;
}

}  // namespace rodida
