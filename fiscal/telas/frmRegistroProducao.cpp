#include "fiscal/telas/frmRegistroProducao.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "fiscal/registro_producao.h"
#include "fiscal/relatorios_fiscais.h"
#include "fiscal/telas/apoio_telas_fiscais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmRegistroProducao::frmRegistroProducao(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRegistroProducao"));
    setWindowTitle(QStringLiteral("Livro - Registro de controle de Produção e Estoque"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Listagem da Evolução do Estoque"), this));
    l->addWidget(fiscal::telas::quadroPeriodoFiscal(this, lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal));
    lblDataInicial->setText(QStringLiteral("Inicial"));
    lblDataFinal->setText(QStringLiteral("Final"));
    chkControleEstoque =
        ui::marca("chkControleEstoque", QStringLiteral("Somente Produtos com Controle de Estoque."), this);
    chkProdutoComposicao =
        ui::marca("chkProdutoComposicao", QStringLiteral("Somente Produtos com Lista Técnica (Composição)."), this);
    l->addWidget(chkControleEstoque);
    l->addWidget(chkProdutoComposicao);
    lblProcessar = ui::rotulo("lblProcessar", QString(), this);
    l->addWidget(lblProcessar);
    btnProcessar = ui::botao("btnProcessar", QStringLiteral("Imprimir"), this);
    // The book's rows to a workbook (the design's "Command1").
    btn_Imprimir = ui::botao("btn_Imprimir", QStringLiteral("Planilha"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnProcessar, btn_Imprimir, btnLimpar, btnSair}));
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal}) {
        ui::enterPressiona(w, btnProcessar);
        ui::selecionarAoFocar(w);
    }
    connect(btnProcessar, &QPushButton::clicked, this, [this] {
        ui::CursorOcupado cursor;
        msProcessar();
    });
    connect(btn_Imprimir, &QPushButton::clicked, this, &frmRegistroProducao::btn_Imprimir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmRegistroProducao::msLimpar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmRegistroProducao::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmRegistroProducao::msLimpar()
{
    lblProcessar->clear();
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
}

bool frmRegistroProducao::mfMontar()
{
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia)
        || !gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia))
        return false;
    fiscal::FiltroRegistroProducao f;
    f.inicio = fiscal::telas::dataFiscal(txtDataInicial);
    f.fim = fiscal::telas::dataFiscal(txtDataFinal);
    f.unidade = ui::servicos().unidadeAtual();
    f.somenteControleEstoque = chkControleEstoque->isChecked();
    f.somenteComComposicao = chkProdutoComposicao->isChecked();
    const bool ok =
        comum::mostrarResultado(fiscal::gfMontarRegistroProducao(f,
                                                                 [this](const QString& m) {
                                                                     if (m.startsWith(QStringLiteral("Processando um")))
                                                                         gfMostrarMensagemRodape(m);
                                                                     else
                                                                         lblProcessar->setText(m);
                                                                 }),
                                this);
    lblProcessar->clear();
    return ok;
}

void frmRegistroProducao::msProcessar()
{
    if (!mfMontar()) return;
    auto r = fiscal::gfCriarRptContrProd();
    r->titulo = windowTitle();
    gfExibirRelatorio(*r, fiscal::gfLerRegistroProducao(), ErroRelatorioDesign::SomenteDescricao);
    setFocus(Qt::OtherFocusReason);
}

void frmRegistroProducao::btn_Imprimir_Click()
{
    if (!mfMontar()) return;
    const QString arquivo = ui::dialogos().escolherArquivoSalvar(QStringLiteral("Salvar o livro em planilha"),
                                                                 QStringLiteral("registro_producao.xlsx"),
                                                                 QStringLiteral("Planilhas (*.xlsx)"));
    if (arquivo.isEmpty()) return;
    ui::CursorOcupado cursor;
    if (comum::mostrarResultado(fiscal::gfExportarRegistroProducao(arquivo), this))
        gfMostrarMensagemRodape(QStringLiteral("Planilha gravada em ") + arquivo);
}
