// The Help menu's page on the dialect: its words, the traps a program written for another
// control falls into, each with a short example, and what the import does. Rich text, in the
// window's language.
#pragma once

#include <QString>

namespace rodida {

QString DialectPage();

}  // namespace rodida
