// The German texts of the findings and of rodida-sim's messages, keyed by their English
// patterns (message_language.h). An entry for a part that other texts fill in (the reason after
// a colon, "the arc") serves wherever such a part comes back. Program words, option names and
// the window's own words (DRAW, "keine", FräserRadius) stay as they are.
#include "check/message_language.h"

namespace rodida {

// Hands out one table, built the first time this is called and kept until the program ends, so
// later calls cost nothing and the reference stays valid between them. The language guarantees
// that the first call builds it once even when several threads arrive together. The entries hold
// plain pointers to string literals, so nothing here owns or frees text. The import's patterns are
// not in this table: GermanImportMessages gives those, and a lookup that wants both must ask both.
const std::vector<MessagePattern>& GermanMessages() {
  // A key must equal the English text to the character, a leading blank or semicolon included;
  // when a finding's wording changes and its key does not, the finding stays English. Part entries
  // are inflected for the sentence they fill: "a tab" is dative after "beginnt mit", "the arc"
  // genitive after "den Startpunkt". An entry marked true serves only inside another text: "Z left
  // out: in absolute coordinates an omitted axis is 0 (Z was 5)" takes {2} as "Z was 5", which
  // "{1} was {2}" turns into "Z war 5". Singular and plural need entries of their own, as no form
  // is derived from a number.
  static const std::vector<MessagePattern> messages = {
      // What any finding may end with.
      {"{1} (a program for another control: import it with rodida-sim --import, or Import in "
       "the window)",
       "{1} (ein Programm für eine andere Steuerung: mit rodida-sim --import oder im Fenster mit "
       "Importieren importieren)"},
      {"{1} (and in 1 more line)", "{1} (und in 1 weiteren Zeile)"},
      {"{1} (and in {2} more lines)", "{1} (und in {2} weiteren Zeilen)"},

      // Line ends and the file's text.
      {"the line ends are LF only, but only CR or CR LF ends a line here: the file's {1} editor "
       "lines are read as 1 program line{2}; convert the line ends to CR LF",
       "die Zeilenenden sind nur LF, hier beendet aber nur CR oder CR LF eine Zeile: die {1} "
       "Editorzeilen der Datei werden als 1 Programmzeile gelesen{2}; die Zeilenenden in CR LF "
       "umwandeln"},
      {", all of it a comment from its first \";\"", ", ganz Kommentar ab ihrem ersten \";\""},
      {"LF without CR: editor lines {1} to {2} are read as one program line; end each line with "
       "CR LF",
       "LF ohne CR: die Editorzeilen {1} bis {2} werden als eine Programmzeile gelesen; jede "
       "Zeile mit CR LF beenden"},
      {"the file holds 1 NUL byte (the first on this line): a part program is text; a NUL is "
       "read as a character of no word",
       "die Datei enthält 1 NUL-Byte (in dieser Zeile): ein Teileprogramm ist Text; ein NUL wird "
       "als Zeichen keines Worts gelesen"},
      {"the file holds {1} NUL bytes (the first on this line): a part program is text; a NUL is "
       "read as a character of no word",
       "die Datei enthält {1} NUL-Bytes (das erste in dieser Zeile): ein Teileprogramm ist Text; "
       "ein NUL wird als Zeichen keines Worts gelesen"},
      {"byte 26 (Ctrl-Z) ends the program text here: what follows it is never read",
       "Byte 26 (Strg-Z) beendet hier den Programmtext: was folgt, wird nie gelesen"},
      {"parentheses are no comment here (only \";\" starts one): \"{1}\" is read as program text",
       "Klammern sind hier kein Kommentar (nur \";\" beginnt einen): \"{1}\" wird als "
       "Programmtext gelesen"},
      {"the character \"{1}\" is not part of this dialect: it is passed over",
       "das Zeichen \"{1}\" gehört nicht zu diesem Dialekt: es wird übergangen"},

      // The cutter radius field.
      {"the cutter radius \"{1}\" is not a whole number: it is read as {2}",
       "der Fräserradius \"{1}\" ist keine ganze Zahl: er wird als {2} gelesen"},
      {"the cutter radius \"{1}\" is {2}: the cutter, {3} across, is wider than the whole program "
       "({4} by {5}), so it cuts all of it",
       "der Fräserradius \"{1}\" ist {2}: der Fräser, {3} breit, ist breiter als das ganze "
       "Programm ({4} mal {5}), er schneidet also alles weg"},
      {"{1} after G70 (the radius is in tenths of the program's unit)",
       "{1} nach G70 (der Radius ist in Zehnteln der Programmeinheit)"},
      {"{1} after G71 (the radius is in tenths of the program's unit)",
       "{1} nach G71 (der Radius ist in Zehnteln der Programmeinheit)"},
      {"{1} program units (the radius is in tenths of the program's unit, and no G70 or G71 sets "
       "one)",
       "{1} Programmeinheiten (der Radius ist in Zehnteln der Programmeinheit, und kein G70 oder "
       "G71 legt eine fest)"},
      {"{1} program units", "{1} Programmeinheiten", true},
      {"{1} inch", "{1} Zoll", true},

      // Words and numbers.
      {"{1} is beyond the range of a number: it is read as 0",
       "{1} liegt jenseits des Zahlenbereichs: es wird als 0 gelesen"},
      {"{1} has no number: it is read as 0", "{1} hat keine Zahl: es wird als 0 gelesen"},
      {"{1} is not a well-formed number: it is read as {2}",
       "{1} ist keine wohlgeformte Zahl: es wird als {2} gelesen"},
      {"the line starts with {1}, not with G or E: it is not executed{2}",
       "die Zeile beginnt mit {1}, nicht mit G oder E: sie wird nicht ausgeführt{2}"},
      {" (parentheses are no comment here, only \";\" starts one)",
       " (Klammern sind hier kein Kommentar, nur \";\" beginnt einen)"},
      {" (\"%\" is not part of this dialect)", " (\"%\" gehört nicht zu diesem Dialekt)"},
      {" (only blanks are removed)", " (nur Leerzeichen werden entfernt)"},
      {" (the editor line before it is empty, and LF ends no line here)",
       " (die Editorzeile davor ist leer, und LF beendet hier keine Zeile)"},
      {"a tab", "einem Tabulator"},
      {"an LF", "einem LF"},
      {"the byte {1}", "dem Byte {1}"},
      {"{1} is not a move here (only G1, G2 and G3 move the tool): the tool does not go there",
       "{1} ist hier keine Bewegung (nur G1, G2 und G3 bewegen das Werkzeug): das Werkzeug fährt "
       "nicht dorthin"},
      {"{1} is neither a move nor a command of this dialect{2}: the block is not executed",
       "{1} ist weder eine Bewegung noch ein Befehl dieses Dialekts{2}: der Satz wird nicht "
       "ausgeführt"},
      {" (inch is G70 here)", " (Zoll ist hier G70)"},
      {" (metric is G71 here)", " (metrisch ist hier G71)"},
      {"{1} is too large for a block number: it is read as G{2}, and the block is not executed",
       "{1} ist zu groß für eine Satznummer: es wird als G{2} gelesen, und der Satz wird nicht "
       "ausgeführt"},
      {"{1} is read as G{2} (the number is rounded)",
       "{1} wird als G{2} gelesen (die Zahl wird gerundet)"},
      {"{1} is read as G{2} (the number keeps its low 8 bits)",
       "{1} wird als G{2} gelesen (die Zahl behält ihre unteren 8 Bits)"},
      {"only the first word is the line's command: {1} is ignored",
       "nur das erste Wort ist der Befehl der Zeile: {1} wird übergangen"},
      {"{1} is ignored on a command line: the block keeps the previous position",
       "{1} wird in einer Befehlszeile übergangen: der Satz behält die vorige Position"},
      {"{1} is ignored: only arcs (G2, G3) read I, J and R",
       "{1} wird übergangen: nur Bögen (G2, G3) lesen I, J und R"},
      {"{1} inside a line is ignored: only a line that begins with E ends the program",
       "{1} innerhalb einer Zeile wird übergangen: nur eine Zeile, die mit E beginnt, beendet "
       "das Programm"},
      {"{1} is not part of this dialect: it is ignored",
       "{1} gehört nicht zu diesem Dialekt: es wird übergangen"},
      {"lower-case {1} is not read: only capital letters are",
       "kleingeschriebenes {1} wird nicht gelesen: nur Großbuchstaben werden gelesen"},
      {"lower-case {1}: only capital letters are read, so this line is neither a move nor a "
       "command",
       "kleingeschriebenes {1}: nur Großbuchstaben werden gelesen, diese Zeile ist also weder "
       "eine Bewegung noch ein Befehl"},
      {"the second {1} is ignored: the first {2} word counts",
       "das zweite {1} wird übergangen: das erste {2}-Wort zählt"},

      // The placeholder line.
      {"\"G4?\" becomes G40: the compensation is set to \"keine\", so the program runs without "
       "cutter radius compensation",
       "\"G4?\" wird zu G40: die RadiusKorrektur steht auf \"keine\", das Programm läuft also "
       "ohne Fräserradiuskorrektur"},
      {"\"G4?\" replaces the whole line: \"{1}\" becomes just the compensation command",
       "\"G4?\" ersetzt die ganze Zeile: aus \"{1}\" wird nur der Korrekturbefehl"},

      // Coordinates.
      {"\"{1}\" comes to {2} steps, beyond the 32-bit range of {3}: it wraps to {4} steps ({5})",
       "\"{1}\" ergibt {2} Schritte, jenseits des 32-Bit-Bereichs {3}: es läuft über auf {4} "
       "Schritte ({5})"},
      {"a radius", "eines Radius"},
      {"a coordinate", "einer Koordinate"},
      {"\"{1}\" is read as Z {2}: Z is in whole program units",
       "\"{1}\" wird als Z {2} gelesen: Z ist in ganzen Programmeinheiten"},
      {"{1} left out: in absolute coordinates an omitted axis is 0 ({2})",
       "{1} ausgelassen: in absoluten Koordinaten ist eine ausgelassene Achse 0 ({2})"},
      {"{1} was {2}", "{1} war {2}", true},

      // Arcs.
      {"the arc's end is not on its circle: it lies {1} off the radius {2} around the centre {3}",
       "das Ende des Bogens liegt nicht auf seinem Kreis: es liegt {1} neben dem Radius {2} um "
       "den Mittelpunkt, {3}"},
      {"that R gives", "den R ergibt"},
      {"that I and J give", "den I und J ergeben"},
      {"{1} is negative: the arc's radius becomes negative",
       "{1} ist negativ: der Radius des Bogens wird negativ"},
      {"{1} is less than half the chord ({2}): no arc of this radius joins the arc's ends",
       "{1} ist kleiner als die halbe Sehne ({2}): kein Bogen dieses Radius verbindet die Enden "
       "des Bogens"},
      {"the arc has no I, J or R: its radius is 0",
       "der Bogen hat kein I, J oder R: sein Radius ist 0"},
      {"the arc's I, J and R come to 0 steps: its radius is 0",
       "I, J und R des Bogens ergeben 0 Schritte: sein Radius ist 0"},
      {"the arc walk never met the start point of {1} (A-): nothing of it is drawn, a straight "
       "move goes to its end",
       "der Bogenlauf traf den Startpunkt {1} nie (A-): nichts davon wird gezeichnet, eine "
       "gerade Bewegung fährt zu seinem Ende"},
      {"the arc walk never met the end point of {1} (E-): it is drawn on for up to two turns, "
       "then a straight move goes to its end",
       "der Bogenlauf traf den Endpunkt {1} nie (E-): er wird bis zu zwei Umläufe weiter "
       "gezeichnet, dann fährt eine gerade Bewegung zu seinem Ende"},
      {"the arc", "des Bogens"},
      {"the corner arc after this move", "des Eckbogens nach dieser Bewegung"},

      // Gouges.
      {"the cutter radius {1} is not smaller than this arc's radius {2} and the cutter runs "
       "inside it: the offset arc turns inside out (a gouge)",
       "der Fräserradius {1} ist nicht kleiner als der Radius {2} dieses Bogens, und der Fräser "
       "läuft innen: der versetzte Bogen stülpt sich um (eine Konturverletzung)"},
      {"the cutter cannot turn the inside corner where this move meets line {1} (a gouge): their "
       "offset paths at the cutter radius {2} do not meet",
       "der Fräser kann die Innenecke nicht nehmen, an der diese Bewegung auf Zeile {1} trifft "
       "(eine Konturverletzung): ihre versetzten Wege im Fräserradius {2} treffen sich nicht"},
      {"the cutter cannot follow this move (a gouge): the inside corners where it meets lines {1} "
       "and {2} take {3} and {4} degrees of its sweep of {5} degrees, so its offset arc runs "
       "backwards (cutter radius {6})",
       "der Fräser kann dieser Bewegung nicht folgen (eine Konturverletzung): die Innenecken, an "
       "denen sie auf die Zeilen {1} und {2} trifft, brauchen {3} und {4} Grad ihres Bogens von "
       "{5} Grad, so dass ihr versetzter Bogen rückwärts läuft (Fräserradius {6})"},
      {"the cutter cannot follow this move (a gouge): the inside corners where it meets lines {1} "
       "and {2} take {3} and {4} of its length {5}, so its offset path runs backwards (cutter "
       "radius {6})",
       "der Fräser kann dieser Bewegung nicht folgen (eine Konturverletzung): die Innenecken, an "
       "denen sie auf die Zeilen {1} und {2} trifft, brauchen {3} und {4} ihrer Länge {5}, so "
       "dass ihr versetzter Weg rückwärts läuft (Fräserradius {6})"},
      {"the cutter cannot follow this move (a gouge): the inside corner where it meets line {1} "
       "takes {2} degrees of its sweep of {3} degrees, so its offset arc runs backwards (cutter "
       "radius {4})",
       "der Fräser kann dieser Bewegung nicht folgen (eine Konturverletzung): die Innenecke, an "
       "der sie auf Zeile {1} trifft, braucht {2} Grad ihres Bogens von {3} Grad, so dass ihr "
       "versetzter Bogen rückwärts läuft (Fräserradius {4})"},
      {"the cutter cannot follow this move (a gouge): the inside corner where it meets line {1} "
       "takes {2} of its length {3}, so its offset path runs backwards (cutter radius {4})",
       "der Fräser kann dieser Bewegung nicht folgen (eine Konturverletzung): die Innenecke, an "
       "der sie auf Zeile {1} trifft, braucht {2} ihrer Länge {3}, so dass ihr versetzter Weg "
       "rückwärts läuft (Fräserradius {4})"},
      {"{1} more gouges from this line to line {2}: the cutter cannot follow the contour there "
       "either (cutter radius {3}); the first {4} are told one by one",
       "{1} weitere Konturverletzungen von dieser Zeile bis Zeile {2}: der Fräser kann der Kontur "
       "auch dort nicht folgen (Fräserradius {3}); die ersten {4} werden einzeln genannt"},

      // The whole program.
      {"nothing is drawn: the program has no lines (only comments and empty lines)",
       "nichts wird gezeichnet: das Programm hat keine Zeilen (nur Kommentare und leere Zeilen)"},
      {"nothing is drawn: no line is a move (G1, G2 or G3){1}",
       "nichts wird gezeichnet: keine Zeile ist eine Bewegung (G1, G2 oder G3){1}"},
      {"; the whole file is 1 program line, as its line ends are LF only",
       "; die ganze Datei ist 1 Programmzeile, da ihre Zeilenenden nur LF sind"},
      {"; line {1} is the first that gives coordinates, and it is no move",
       "; Zeile {1} ist die erste mit Koordinaten, und sie ist keine Bewegung"},
      {"nothing is cut: no move goes below Z 0 (the path is drawn thin and blue){1}",
       "nichts wird geschnitten: keine Bewegung geht unter Z 0 (der Weg wird dünn und blau "
       "gezeichnet){1}"},
      {": \"{1}\" at line {2} is read as Z 0, as Z is in whole program units",
       ": \"{1}\" in Zeile {2} wird als Z 0 gelesen, da Z in ganzen Programmeinheiten ist"},
      {": line {1} is the first with a Z below 0, and it is no move",
       ": Zeile {1} ist die erste mit einem Z unter 0, und sie ist keine Bewegung"},
      {"the program ends at this line: the 1 line after it is never read",
       "das Programm endet in dieser Zeile: die 1 Zeile danach wird nie gelesen"},
      {"the program ends at this line: the {1} lines after it are never read",
       "das Programm endet in dieser Zeile: die {1} Zeilen danach werden nie gelesen"},

      // Loading the program.
      {"the file does not exist", "die Datei gibt es nicht"},
      {"this is a folder, not a part program file", "das ist ein Ordner, keine Teileprogrammdatei"},
      {"not a regular file (a pipe, a device or a socket): it is not read",
       "keine gewöhnliche Datei (eine Pipe, ein Gerät oder ein Socket): sie wird nicht gelesen"},
      {"the file may not be read (permission denied)",
       "die Datei darf nicht gelesen werden (keine Berechtigung)"},
      {"the file has {1} bytes, more than the {2} bytes (64 MiB) a part program may have: it is "
       "not read",
       "die Datei hat {1} Bytes, mehr als die {2} Bytes (64 MiB), die ein Teileprogramm haben "
       "darf: sie wird nicht gelesen"},
      {"reading the file failed after {1} lines",
       "das Lesen der Datei schlug nach {1} Zeilen fehl"},

      // The log and the picture, where they cannot be written.
      {"the log {1} is {2}", "das Protokoll {1} ist {2}"},
      {"the log {1} exists", "das Protokoll {1} gibt es schon"},
      {"the log {1} cannot be created: its folder does not exist",
       "das Protokoll {1} kann nicht angelegt werden: sein Ordner existiert nicht"},
      {"the log {1} cannot be written: {2}",
       "das Protokoll {1} kann nicht geschrieben werden: {2}"},
      {"the log {1} changed while it was being opened",
       "das Protokoll {1} hat sich beim Öffnen geändert"},
      {"the picture {1} is {2}", "das Bild {1} ist {2}"},
      {"the picture {1} exists", "das Bild {1} gibt es schon"},
      {"the picture {1} cannot be created: its folder does not exist",
       "das Bild {1} kann nicht angelegt werden: sein Ordner existiert nicht"},
      {"the picture {1} cannot be written: {2}", "das Bild {1} kann nicht geschrieben werden: {2}"},
      {"the picture {1} changed while it was being opened",
       "das Bild {1} hat sich beim Öffnen geändert"},
      {"the log {1} was removed during the run and could not be created again: {2}",
       "das Protokoll {1} wurde während des Laufs entfernt und konnte nicht neu angelegt werden: "
       "{2}"},
      {"the picture {1} could not be encoded", "das Bild {1} konnte nicht kodiert werden"},
      {"{1}; this run writes no log", "{1}; dieser Lauf schreibt kein Protokoll"},
      {"is {1}", "ist {1}", true},
      {"a symbolic link", "ein symbolischer Link", true},
      {"a folder", "ein Ordner", true},
      {"a pipe that nobody reads", "eine Pipe, die niemand liest", true},
      {"not a regular file", "keine gewöhnliche Datei", true},
      {"the part program", "das Teileprogramm", true},
      {"the log", "das Protokoll", true},
      {"the original program", "das Originalprogramm", true},
      {"a hard link to another file", "ein harter Link auf eine andere Datei", true},
      {"in use by another run", "von einem anderen Lauf belegt", true},
      {"permission denied", "keine Berechtigung", true},

      // rodida-sim's own messages.
      {"{1} (see --help)", "{1} (siehe --help)"},
      {"unknown compensation side '{1}'", "unbekannte Korrekturseite '{1}'"},
      {"bad size '{1}', expected WxH", "falsche Größe '{1}', erwartet BxH"},
      {"unknown language '{1}', expected en or de",
       "unbekannte Sprache '{1}', erwartet en oder de"},
      {"more than one program given", "mehr als ein Programm angegeben"},
      {"no program given", "kein Programm angegeben"},
      {"unknown option '{1}'", "unbekannte Option '{1}'"},
      {"{1} needs a value", "{1} braucht einen Wert"},
      {"{1} needs a file name, not an empty text",
       "{1} braucht einen Dateinamen, keinen leeren Text"},
      {"--out needs --import", "--out braucht --import"},
      {"--force needs --out", "--force braucht --out"},
      {"out of memory: a picture of {1} pixels is too large for this machine (see --size)",
       "zu wenig Speicher: ein Bild von {1} Pixeln ist zu groß für diesen Rechner (siehe --size)"},
      {"the result line could not be written: {1}",
       "die Ergebniszeile konnte nicht geschrieben werden: {1}"},
      {"{1} flattened through rs274 (LinuxCNC's interpreter)",
       "{1} durch rs274 (den Interpreter von LinuxCNC) aufgelöst"},
      {"{1} cannot be imported", "{1} kann nicht importiert werden"},
  };
  // Returned by const reference, so no caller copies the table or can change it, and several
  // threads may read it at once without a lock. A pointer to an entry stays good, as nothing is
  // added after the table is built.
  return messages;
}

}  // namespace rodida
