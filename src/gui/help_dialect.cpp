/*
 * Builds the page as one string of rich text, appending to a single local from top to bottom: the
 * words read, a sample program, the traps and the import. The sentences are looked up under the
 * context "DialectPage" at each call, so the page comes out in the language installed at that
 * moment and nothing is kept between calls. A helper gives the sample and each trap the same shape
 * of heading, paragraph and example. The statements are fixed text, not derived from the code that
 * reads or imports programs, so a change of behaviour there has to be carried over here by hand.
 */
#include "gui/help_dialect.h"

#include <QCoreApplication>

namespace rodida {

namespace {

// A heading, its text and an example in the program's own lines.
QString Section(const QString& heading, const QString& text, const QString& example = {}) {
  // The heading and the text go in unescaped, so a "<" or "&" in them, or in a translation of
  // them, is taken as markup. Only the example is escaped.
  QString html = "<h3>" + heading + "</h3><p>" + text + "</p>";
  // The pre block keeps the example's line breaks and runs of spaces, which a plain paragraph
  // would fold into single blanks. Without an example the block is left out.
  if (!example.isEmpty()) html += "<pre>" + example.toHtmlEscaped() + "</pre>";
  return html;
}

}  // namespace

QString DialectPage() {
  QString html =
      "<h2>" + QCoreApplication::translate("DialectPage", "The dialect Rodida reads") + "</h2>";
  // The list opened here is closed only after the entry for the semicolon, so a new word's entry
  // has to go in before that one.
  html += "<p>" +
          QCoreApplication::translate(
              "DialectPage",
              "A part program is plain text, one block a line. Rodida reads these words; "
              "everything else is ignored:") +
          "</p><ul>";
  // In the list the words and axis letters stand outside translate(), so a translator cannot alter
  // what has to be typed literally.
  html += "<li><b>G1</b> X Y Z: " + QCoreApplication::translate("DialectPage", "a straight move") +
          "</li>";
  html += "<li><b>G2</b>, <b>G3</b> X Y I J " + QCoreApplication::translate("DialectPage", "or") +
          " R: " +
          QCoreApplication::translate(
              "DialectPage",
              "an arc, clockwise or counter-clockwise, by its centre offsets I and J or its "
              "radius R") +
          "</li>";
  // The placeholder line and the control's name are inside the translated sentence here, so a
  // translation has to carry both over unchanged.
  html += "<li><b>G40</b>, <b>G41</b>, <b>G42</b>: " +
          QCoreApplication::translate(
              "DialectPage",
              "cutter radius compensation off, left, right; a line \"G4?\" stands for the side "
              "chosen under RadiusKorrektur") +
          "</li>";
  html +=
      "<li><b>G70</b>, <b>G71</b>: " + QCoreApplication::translate("DialectPage", "inch, metric") +
      "</li>";
  html += "<li><b>G90</b>, <b>G91</b>: " +
          QCoreApplication::translate("DialectPage", "absolute, relative coordinates") + "</li>";
  html += "<li><b>E</b>: " +
          QCoreApplication::translate("DialectPage", "a line beginning with E ends the program") +
          "</li>";
  html += "<li><b>;</b> " +
          QCoreApplication::translate("DialectPage", "starts a comment, to the end of the line") +
          "</li></ul>";
  // The moves run (0,0), (20,0), (20,20), (0,20) and back to (0,0). Each repeats all three axes
  // because a left-out one counts as 0: without its Z-1 the second move would run at Z 0 and cut
  // no side of the square. The sample is program text and stays untranslated.
  html += Section(QCoreApplication::translate("DialectPage", "A short program"),
                  QCoreApplication::translate(
                      "DialectPage", "Metric, a square 20 mm wide cut 1 mm deep, then the end:"),
                  "G71\nG1 X0 Y0 Z-1 ; down\nG1 X20 Y0 Z-1\nG1 X20 Y20 Z-1\nG1 X0 Y20 Z-1\n"
                  "G1 X0 Y0 Z-1\nE");
  html +=
      "<h2>" +
      QCoreApplication::translate("DialectPage", "Traps for programs written for other controls") +
      "</h2>";
  // This sentence promises a finding for each section up to the import's heading, so a trap added
  // below needs its counterpart in the program check.
  html += "<p>" +
          QCoreApplication::translate(
              "DialectPage",
              "The program check reports each of these in the findings, at the line as your "
              "editor counts it.") +
          "</p>";
  // The arrow glyph makes the line end visible; a real line break would only split the example.
  // translate() reads its source text as UTF-8, so this file has to stay in that encoding for the
  // glyph and for the umlaut further down.
  html += Section(QCoreApplication::translate("DialectPage", "Line ends are CR"),
                  QCoreApplication::translate(
                      "DialectPage",
                      "A line ends at a carriage return (CR or CR LF). A file with LF line ends "
                      "only, as most editors on Linux and macOS write it, is one single line: "
                      "convert it to CR LF (the import does that)."),
                  QCoreApplication::translate(
                      "DialectPage", "G1 X10⏎G1 Y10⏎   with LF only: one line, \"G1X10G1Y10\""));
  html += Section(
      QCoreApplication::translate("DialectPage", "Upper case"),
      QCoreApplication::translate(
          "DialectPage", "Words are found by their capital letter: a lower-case word is not read."),
      QCoreApplication::translate("DialectPage", "g1 x10   is no move;   G1 X10   is"));
  // In the example the second line names X alone, so Y falls from 5 to 0 and Z from -1 to 0: the
  // move runs off at a slant and leaves the cut.
  html += Section(
      QCoreApplication::translate("DialectPage", "Omitted coordinates are 0"),
      QCoreApplication::translate(
          "DialectPage",
          "A coordinate a line leaves out is 0 in absolute mode, not kept from the "
          "line before as most controls keep it."),
      QCoreApplication::translate(
          "DialectPage", "G1 X10 Y5 Z-1\nG1 X20      goes to X 20, Y 0, Z 0: write G1 X20 Y5 Z-1"));
  // 50 tenths are 5 units of radius: 5 mm in metric, 5 x 25.4 = 127 mm in inches, hence the 10
  // inch diameter in the example. The default is written out in the text, so it has to follow the
  // field's default if that changes.
  html += Section(QCoreApplication::translate(
                      "DialectPage", "The cutter radius is in tenths of the program's unit"),
                  QCoreApplication::translate(
                      "DialectPage",
                      "FräserRadius counts tenths of the unit the program sets: the default 50 is "
                      "5 mm after G71, but 5 inches (127 mm) after G70."),
                  QCoreApplication::translate(
                      "DialectPage", "G70   with FräserRadius 50: a cutter 10 inches across"));
  html +=
      Section(QCoreApplication::translate("DialectPage", "G0 is not a move"),
              QCoreApplication::translate(
                  "DialectPage",
                  "Words outside the dialect do nothing: G0 rapids, M, F, S, T, N and the rest "
                  "are ignored, so a G0 move does not move the tool."),
              QCoreApplication::translate(
                  "DialectPage", "G0 X50 Y50   the tool stays where it is; write G1 X50 Y50 Z10"));
  // The second value is a tie, as near to -1 as to 0, so the example also fixes which way halves
  // go and has to agree with the reader's rounding.
  html += Section(
      QCoreApplication::translate("DialectPage", "Z is in whole units"),
      QCoreApplication::translate(
          "DialectPage", "Z is read as a whole number of program units, rounded to the nearest."),
      QCoreApplication::translate("DialectPage", "Z-1.6 is read as Z-2, Z-0.5 as Z0 (no cut)"));
  html += "<h2>" + QCoreApplication::translate("DialectPage", "What the import does") + "</h2>";
  // The whole paragraph is one lookup key: changing a single word of it loses its translation, and
  // the English shows until the translation files are updated.
  html += "<p>" +
          QCoreApplication::translate(
              "DialectPage",
              "A program for LinuxCNC, grbl or a CAM post-processor is offered an Import above "
              "the listing (or: rodida-sim --import). The import translates it line by line: G0 "
              "and G1 become G1, arcs keep I and J or R, G20 inches become millimetres under "
              "G71, M2 or M30 becomes the end line E. Every move is written with all three axes "
              "and Z in whole millimetres; feeds, spindle, coolant, tool changes and line numbers "
              "are dropped with a note. Parameters, subroutines and canned cycles are flattened "
              "through LinuxCNC's rs274 where it is installed. A program already in this dialect "
              "with LF line ends or in lower case only gets CR LF line ends and capital letters. "
              "The listing keeps the original's line numbers.") +
          "</p>";
  return html;
}

}  // namespace rodida
