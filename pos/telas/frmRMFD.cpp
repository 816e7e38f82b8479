#include "pos/telas/frmRMFD.h"

#include "calc/resultado_impressora.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "pos/leituras_impressora.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmRMFD::frmRMFD(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRMFD"));
    setWindowTitle(QStringLiteral("Relatório de Leituras de Memória Fiscal por Data"));
    auto* principal = new QVBoxLayout(this);
    QGridLayout* f = nullptr;
    fraFaixa = ui::molduraGrade("fraFaixa", QStringLiteral("Faixa de Datas"), this, f);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Inicial"), this);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("Final"), this);
    txtDataInicial = ui::criar<ui::CaixaMascara>("txtDataInicial", this);
    txtDataFinal = ui::criar<ui::CaixaMascara>("txtDataFinal", this);
    f->addWidget(lblDataInicial, 0, 0);
    f->addWidget(txtDataInicial, 0, 1);
    f->addWidget(lblDataFinal, 0, 2);
    f->addWidget(txtDataFinal, 0, 3);
    principal->addWidget(fraFaixa);
    auto* opcoes = new QHBoxLayout;
    fraTipo = ui::moldura("fraTipo", QStringLiteral("Tipo"), this);
    optTipo = new ui::GrupoOpcoes(this);
    ui::opcoes(optTipo, "optTipo", {QStringLiteral("Normal"), QStringLiteral("MDF")}, fraTipo);
    fraLeitura = ui::moldura("fraLeitura", QStringLiteral("Leitura"), this);
    optLeitura = new ui::GrupoOpcoes(this);
    ui::opcoes(optLeitura, "optLeitura", {QStringLiteral("Simplificada"), QStringLiteral("Completa")}, fraLeitura);
    opcoes->addWidget(fraTipo);
    opcoes->addWidget(fraLeitura);
    principal->addLayout(opcoes);
    chkSerial = ui::marca("chkSerial", QStringLiteral("Leitura através da Serial (Arquivo)"), this);
    principal->addWidget(chkSerial);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("Imprimir"), this);
    btnExportar = ui::botao("btnExportar", QStringLiteral("Exportar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnImprimir, btnExportar, btnSair}));

    connect(optTipo, &ui::GrupoOpcoes::clique, this, [this](int i) {
        fraLeitura->setEnabled(i == 2);
        if (i == 2)
            optLeitura->marcar(1);
        else
            optLeitura->desmarcar();
    });
    connect(chkSerial, &QCheckBox::toggled, this, [this](bool serial) {
        btnExportar->setVisible(serial);
        btnImprimir->setVisible(!serial);
    });
    auto enterPressiona = [this](QWidget* w) {
        ui::aoDigitar(w, [this](int& k) {
            if (k != 13) return;
            k = 0;
            (btnExportar->isVisible() ? btnExportar : btnImprimir)->click();
        });
    };
    for (QWidget* w :
         {static_cast<QWidget*>(txtDataInicial), static_cast<QWidget*>(txtDataFinal), static_cast<QWidget*>(chkSerial)})
        enterPressiona(w);
    for (ui::GrupoOpcoes* g : {optTipo, optLeitura})
        for (int i : g->indices()) enterPressiona(g->opcao(i));
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ler(false); });
    connect(btnExportar, &QPushButton::clicked, this, [this] { ler(true); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmRMFD::aoCarregar()
{
    gfCentralizarFormulario(this);
    porData_ = gsParametro1 == QStringLiteral("D");
    setWindowTitle(porData_ ? QStringLiteral("Relatório de Leituras de Memória Fiscal por Data")
                            : QStringLiteral("Relatório de Leituras de Memória Fiscal por Redução Z"));
    fraFaixa->setTitle(porData_ ? QStringLiteral("Faixa de Datas") : QStringLiteral("Faixa de Reduções"));
    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal}) {
        c->definirMascara(porData_ ? QStringLiteral("##/##/####") : QStringLiteral("####"));
        if (!porData_) c->definirCaracterePrompt(QLatin1Char(' '));
    }
    msLimpar();
}

void frmRMFD::msLimpar()
{
    optTipo->marcar(1);
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
    optLeitura->desmarcar();
    fraLeitura->setEnabled(false);
    chkSerial->setChecked(false);
    btnExportar->setVisible(false);
    btnImprimir->setVisible(true);
}

void frmRMFD::ler(bool pbExportar)
{
    const int nivel = giNivelExperiencia;
    if (porData_) {
        if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, nivel)
            || !gfConsistirCampoData(txtDataFinal, lblDataFinal, nivel)
            || !gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, nivel))
            return;
    } else if (!gfConsistirCampoObrigatorio(txtDataInicial, lblDataInicial, nivel)
               || !gfConsistirCampoObrigatorio(txtDataFinal, lblDataFinal, nivel)
               || !gfConsistirFaixaValores(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, nivel)) {
        return;
    }
    if (!gfConfirmar(pbExportar ? QStringLiteral("Confirma a exportação ?") : QStringLiteral("Confirma a impressão ?")))
        return;
    balcao::LeituraMemoriaFiscal l;
    l.porData = porData_;
    l.mfd = optTipo->marcado(2);
    l.serial = chkSerial->isChecked();
    l.simplificada = optLeitura->marcado(1);
    l.inicial = porData_ ? txtDataInicial->texto() : txtDataInicial->texto().trimmed();
    l.final = porData_ ? txtDataFinal->texto() : txtDataFinal->texto().trimmed();
    int resultado = 0;
    {
        ui::CursorOcupado ocupado;
        resultado = balcao::lerMemoriaFiscal(l);
    }
    if (gfVerificarRetornoImpressora(resultado) && l.serial) gfExibirArquivoRetorno();
}
