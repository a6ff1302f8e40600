#pragma once
// The toolkit's own texts (file dialogs, standard buttons, context menus of
// text fields) in Turkish, the program's only language.

class QCoreApplication;

// Installs the toolkit's Turkish catalogue into the application; false when
// the catalogue cannot be found, in which case the toolkit's texts stay English.
bool TurkceCevirileriKur(QCoreApplication &uygulama);
