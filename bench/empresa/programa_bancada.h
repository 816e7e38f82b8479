#pragma once
// What bench_empresa puts around its windows so that they run as in the program: a maximised
// main window whose MDI area holds them and whose status bar shows the footer the reports move,
// and the program's own Qt boxes and print preview, answered from their event loops as a user
// answers them.
#include "platform/ui/dialogos.h"
#include "platform/ui/teste/janela_principal.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QObject>
#include <QTimer>

#include <functional>

class QLabel;
class QMdiArea;

namespace empresa {

class JanelaPrincipalBancada : public ui::teste::JanelaPrincipalTeste {
public:
    JanelaPrincipalBancada();
    ~JanelaPrincipalBancada() override;
    JanelaPrincipalBancada(const JanelaPrincipalBancada&) = delete;
    JanelaPrincipalBancada& operator=(const JanelaPrincipalBancada&) = delete;

    void definirTextoRodape(const QString& texto) override;
    void definirCursorOcupado(bool ocupado) override;
    int alturaJanelaPrincipal() const override;

private:
    QMainWindow janela_;
    QMdiArea* area_ = nullptr;
    QLabel* rodape_ = nullptr;
    int cursores_ = 0;
};

// While it lives, the program's boxes and preview replace the scripted seam. A question is
// answered with its default button; the preview, once it has drawn its first page and painted
// itself, calls aoVerPagina(paginas) and is closed.
class UsuarioDoPrograma : public QObject {
public:
    explicit UsuarioDoPrograma(std::function<void(int paginas)> aoVerPagina);
    ~UsuarioDoPrograma() override;
    int perguntas() const { return perguntas_; }
    int visualizacoes() const { return visualizacoes_; }

private:
    void olhar();

    std::function<void(int)> aoVerPagina_;
    ui::Dialogos* anterior_;
    QTimer relogio_;
    int perguntas_ = 0;
    int visualizacoes_ = 0;
};

// Installs the program's Qt boxes and preview as the program's seam (once).
void instalarDialogosDoPrograma();

} // namespace empresa
