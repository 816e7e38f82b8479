/*
 * Lays out a small modal menu in two columns and gives it keyboard shortcuts. F2 and F11 go
 * through the click of their buttons, so keyboard and mouse share one path. The fiscal buttons are
 * generated from a table and merely collected in a list.
 */
#include "pos/telas/frmVendaRotinas.h"

#include "common/telas/abertura.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

frmVendaRotinas::frmVendaRotinas(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmVendaRotinas"));
    setWindowTitle(QStringLiteral("Rotinas Especiais"));
    definirFilhoMdi(false);
    // Lets the window receive keys while one of its buttons has the focus; aoTeclarFormulario
    // depends on it.
    definirPreviaTeclado(true);
    auto* principal = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    principal->addWidget(ui::molduraGrade("fraCupom", QStringLiteral("Opções de Cupom Fiscal"), this, g));
    btnConfiguracao = ui::botao("btnConfiguracao", QStringLiteral("<F2> Configurações"), this);
    g->addWidget(btnConfiguracao, 0, 0);
    const std::pair<const char*, const char*> fiscais[] = {{"btnLeituraX", "<F3> Leitura X"},
                                                           {"btnLeituraXSerial", "<F4> Leitura X Através da Serial"},
                                                           {"btnReducaoZ", "<F5> Redução Z"},
                                                           {"btnCancelaCupom", "<F6> Cancela Último Cupom"},
                                                           {"btnMemoriaData", "<F7> Memória Fiscal por Data"},
                                                           {"btnMemoriaReducao", "<F8> Memória Fiscal por Redução Z"},
                                                           {"btnProgramacaoAliquota", "<F9> Programação de Aliquota"},
                                                           {"btnHorarioVerao",
                                                            "<F10> Ativação/Desativação do Horário de Verão"}};
    // Starts at 1 because the configuration button holds cell 0. With two columns, i = 1 goes to
    // row 0, column 1, i = 2 to row 1, column 0, and the eighth button, i = 8, to row 4, column 0.
    int i = 1;
    for (const auto& [nome, texto] : fiscais) {
        QPushButton* b = ui::botao(nome, QString::fromUtf8(texto), this);
        btnRotinasFiscais << b;
        g->addWidget(b, i / 2, i % 2);
        ++i;
    }
    btnSair = ui::botao("btnSair", QStringLiteral("<F11> Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnSair}));
    connect(btnConfiguracao, &QPushButton::clicked, this, [] {
        // The window is opened by name, so it must have been registered first; otherwise the click
        // does nothing.
        if (ui::janelaRegistrada(QStringLiteral("frmVendaConfig")))
            comum::abrirModal(QStringLiteral("frmVendaConfig"), {});
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmVendaRotinas::aoCarregar() { gfCentralizarFormulario(this); }

// codigo is the caller's variable: setting it to 0 marks the key as used. That happens before the
// click, which may open another window or unload this one. Other keys pass through unchanged.
void frmVendaRotinas::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo == ui::tecla::F2) {
        codigo = 0;
        btnConfiguracao->click();
    } else if (codigo == ui::tecla::F11) {
        codigo = 0;
        btnSair->click();
    }
}
