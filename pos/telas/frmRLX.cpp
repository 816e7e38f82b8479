#include "pos/telas/frmRLX.h"

#include "calc/resultado_impressora.h"
#include "common/rodape.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "pos/leituras_impressora.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmRLX::frmRLX(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRLX"));
    setWindowTitle(QStringLiteral("Relatório de Leituras Gerais"));
    auto* principal = new QVBoxLayout(this);
    QGroupBox* fraTipo = ui::moldura("fraTipo", QStringLiteral("Tipo"), this);
    optTipo = new ui::GrupoOpcoes(this);
    const QStringList tipos{QStringLiteral("Leitura X"), QStringLiteral("Leitura X através da Serial"),
                            QStringLiteral("Redução Z")};
    ui::opcoes(optTipo, "optTipo", tipos, fraTipo);
    principal->addWidget(fraTipo);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("Imprimir"), this);
    btnExportar = ui::botao("btnExportar", QStringLiteral("Exportar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnImprimir, btnExportar, btnSair}));
    connect(optTipo, &ui::GrupoOpcoes::clique, this, [this](int i) {
        btnExportar->setVisible(i == 2);
        btnImprimir->setVisible(i != 2);
    });
    for (int i : optTipo->indices())
        ui::aoDigitar(optTipo->opcao(i), [this](int& k) {
            if (k != 13) return;
            k = 0;
            (btnExportar->isVisible() ? btnExportar : btnImprimir)->click();
        });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRLX::ler);
    connect(btnExportar, &QPushButton::clicked, this, &frmRLX::ler);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmRLX::aoCarregar()
{
    gfCentralizarFormulario(this);
    optTipo->marcar(1);
}

void frmRLX::ler()
{
    const int tipo = optTipo->indiceMarcado();
    if (!gfConfirmar(tipo == 2 ? QStringLiteral("Confirma a exportação ?") : QStringLiteral("Confirma a impressão ?")))
        return;
    const balcao::LeituraGeral leitura = tipo == 2   ? balcao::LeituraGeral::LeituraXSerial
                                         : tipo == 3 ? balcao::LeituraGeral::ReducaoZ
                                                     : balcao::LeituraGeral::LeituraX;
    int resultado = 0;
    {
        ui::CursorOcupado ocupado;
        resultado = balcao::executarLeituraGeral(leitura);
    }
    if (!gfVerificarRetornoImpressora(resultado)) return;
    if (balcao::leituraPelaSerial(leitura))
        gfExibirArquivoRetorno();
    else // the printer answers nothing on screen: the clerk is told it printed
        gfMostrarMensagemRodape(tipo == 3 ? QStringLiteral("Redução Z impressa.")
                                          : QStringLiteral("Leitura X impressa."));
}
