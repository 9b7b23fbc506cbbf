/*
 * Sorts G numbers and word letters through three fixed switch tables that share no state. No
 * number stands in both G tables, so the order in which a caller asks them does not matter. A
 * number missing from both, such as 180 (G18), gets an empty optional from one and null from the
 * other. The texts are string literals, so nobody frees them.
 */
#include "import/common_codes.h"

namespace rodida {

// Takes tenths: G5.2 arrives as 52, while a plain 5 would match nothing.
std::optional<Untranslatable> UntranslatableG(int g) {
  switch (g) {
    case 730:
    case 810:
    case 820:
    case 830:
    case 840:
    case 850:
    case 860:
    case 870:
    case 880:
    case 890:
      return Untranslatable{"a canned cycle", true};
    case 330:
    case 760:
      return Untranslatable{"threading", true};
    case 52:
    case 53:
      return Untranslatable{"a NURBS curve", true};
    case 280:
    case 281:
    case 300:
    case 301:
      return Untranslatable{"a move to a stored position", true};
    case 520:
    case 920:
    case 921:
    case 922:
    case 923:
      return Untranslatable{"a coordinate offset", true};
    case 70:
    case 80:
      return Untranslatable{"lathe diameter mode", true};
    case 700:
    case 710:
    case 720:
      return Untranslatable{"a lathe cycle", true};
    case 171:
    case 181:
    case 191:
      // The only group an interpreter run cannot turn into plain moves, hence false.
      return Untranslatable{"a plane of the U, V and W axes", false};
    default:
      return std::nullopt;
  }
}

// Keys are tenths here too: 40 is G4, whereas G40 is 400 and yields null.
const char* DroppedG(int g) {
  switch (g) {
    case 40:
      return "%w dropped: the preview does not dwell";
    case 170:
      return "%w dropped: arcs here are always in the XY plane";
    case 430:
    case 431:
    case 432:
    case 433:
    case 490:
      return "%w dropped: no tool length offsets here";
    case 530:
      return "%w dropped: moves are read in program coordinates";
    case 540:
    case 550:
    case 560:
    case 570:
    case 580:
    case 590:
    case 591:
    case 592:
    case 593:
      return "%w dropped: the program is shown in its own coordinates";
    case 610:
    case 611:
    case 640:
      return "%w dropped: no path control here";
    case 800:
      // Holds because UntranslatableG reports the cycles, 730 and 810 to 890, instead of letting
      // them pass.
      return "%w dropped: no canned cycle is in force";
    case 930:
    case 940:
    case 950:
      return "%w dropped: the preview does not feed";
    case 960:
    case 970:
      return "%w dropped: no spindle here";
    case 980:
    case 990:
      return "%w dropped: no canned cycle here";
    default:
      return nullptr;
  }
}

// Expects a capital, as StripComments leaves letters; 'f' would get the default text. Unlike
// DroppedG, it never returns null.
const char* DroppedWordText(char letter) {
  switch (letter) {
    case 'F':
      return "%w dropped: the preview does not feed";
    case 'S':
      return "%w dropped: no spindle here";
    case 'T':
      return "%w dropped: the cutter radius comes from the radius field";
    case 'H':
      return "%w dropped: no tool length offsets here";
    case 'N':
      return "line numbers %w dropped";
    case 'A':
    case 'B':
    case 'C':
    case 'U':
    case 'V':
    case 'W':
      return "%w dropped: this preview has only X, Y and Z";
    default:
      return "%w dropped: no meaning here";
  }
}

}  // namespace rodida
