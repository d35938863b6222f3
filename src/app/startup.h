#pragma once

#include <QByteArray>
#include <QString>

class QTranslator;

// Steps of the program's start-up that do not need the main window.
namespace startup {

// Turns on Qt's scaling for high-density screens, with high-resolution
// pixmaps and fractional factors passed through (150 % stays 150 %). Call
// before the application object exists.
void enableHighDpiScaling();

// The locale stored in "Settings/Locale", or the system locale's name.
QString storedLocaleName();

// Loads "vellify_<localeName>" from ":/translations" with the translator's
// usual fallback (de_DE finds vellify_de.qm); false leaves the texts English.
bool loadCatalogue(QTranslator& translator, const QString& localeName);

// The catalogue loadCatalogue() finds for localeName; empty for English.
QString catalogueFile(const QString& localeName);

// Loads Qt's own catalogue for localeName (the file dialogs' texts, key names
// in shortcuts): from the "translations" folder next to the program, where an
// installation on Windows puts it, else from Qt's installed translations.
// False when there is none for that language.
bool loadQtCatalogue(QTranslator& translator, const QString& localeName);

// The embedded style sheet up to its first NUL byte, as UTF-8; empty when the
// resource is missing.
QString styleSheetText();

// The photo named on the command line (argument bytes as the system gave
// them): the name to open, or with *undecodable set, the bytes shown with
// those outside printable ASCII as \xNN, for a name the system's encoding
// cannot hold (Latin-1 "caf\xe9" in a UTF-8 locale). Decoded, such a name
// would hold replacement characters and could open another file, which a
// Save would then write over. Windows gives its names in UTF-16 and never
// sets it.
QString photoArgument(const QByteArray& argument, bool* undecodable);

}
