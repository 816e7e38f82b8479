#pragma once
// The program's application object. A database error no window caught (a file another
// workstation holds past the busy timeout) ends the handler that met it, never the program:
// the transaction it left open is rolled back and the database's text shown.
#include <QApplication>
#include <functional>

// Runs one delivery of an event; a db::ErroBD is handled as above and answers false.
bool entregarSemQuedaPorErroBD(const std::function<bool()>& pfEntrega);

class AplicacaoTelvarin : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receptor, QEvent* evento) override;
};
