#pragma once
// The program's application object. A database error no window caught (a file another
// workstation holds past the busy timeout) ends the handler that met it, never the program:
// the transaction it left open is rolled back and the database's text shown. The controls stop
// it at the window's handler they called (ui::executarTratador), so that they finish their own
// update and the other slots of their signal still run; an event handler's error stops at the
// event.
#include <QApplication>
#include <functional>

// Runs one delivery of an event; a db::ErroBD is handled as above and answers false.
bool entregarSemQuedaPorErroBD(const std::function<bool()>& pfEntrega);

// Makes the controls hand a db::ErroBD of a window's handler to the same treatment.
void gfInstalarTratamentoErroBD();

class AplicacaoTelvarin : public QApplication {
public:
    AplicacaoTelvarin(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};
