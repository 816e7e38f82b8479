#include "transactions/telas/frmHisVe.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "transactions/historico_venda.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

frmHisVe::frmHisVe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmHisVe"));
    setWindowTitle(QStringLiteral("Histórico de Vendas"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(
        ui::rotulo("lblTitulo", QStringLiteral("Listagem dos Últimos Produtos Vendidos ao Cliente."), this));
    lblQuantidadeTransacao =
        ui::rotulo("lblQuantidadeTransacao", QStringLiteral("Número de Transações anteriores"), this);
    txtQuantidadeTransacao = ui::caixa("txtQuantidadeTransacao", this, 4);
    btnBuscarQuantidadeTransacao = ui::botao("btnBuscarQuantidadeTransacao", QStringLiteral("»"), this);
    auto* filtro = ui::linhaCampo({lblQuantidadeTransacao, txtQuantidadeTransacao, btnBuscarQuantidadeTransacao});
    filtro->addStretch();
    principal->addLayout(filtro);
    grdLista = ui::criar<ui::Grade>("grdLista", this);
    grdLista->definirSelecaoPorLinha(true);
    principal->addWidget(grdLista, 1);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnImprimir, btnSair}));
    resize(820, 420);

    ui::selecionarAoFocar(txtQuantidadeTransacao);
    ui::enterPressiona(txtQuantidadeTransacao, btnBuscarQuantidadeTransacao);
    connect(btnBuscarQuantidadeTransacao, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtQuantidadeTransacao, lblQuantidadeTransacao, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumericoOpcional(txtQuantidadeTransacao, lblQuantidadeTransacao, giNivelExperiencia))
            return;
        msMontarGrid();
        txtQuantidadeTransacao->setFocus();
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (ui::dialogos().mensagem(QStringLiteral("Confirma a impressão do relatório?"), ui::Botoes::SimNao,
                                    ui::Icone::Pergunta, gsUsuario)
            == ui::Resposta::Sim)
            imprimir();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro1 = 0;
        gbRetorno = false;
        descarregar();
    });
}

void frmHisVe::aoCarregar()
{
    setWindowTitle(gsParametro1);
    pessoaId_ = glParametro1;
    transacaoId_ = glParametro2;
    gfCentralizarFormulario(this);
    txtQuantidadeTransacao->setText(QStringLiteral("1"));
    msMontarGrid();
}

bool frmHisVe::aoDescarregar()
{
    // The relationship centre waits disabled while the history is shown over it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QWidget* crm =
                w->objectName() == QLatin1String("frmCRMCli") ? w : w->findChild<QWidget*>(QStringLiteral("frmCRMCli"));
            crm && crm->isVisible())
            crm->setEnabled(true);
    return true;
}

void frmHisVe::msMontarGrid()
{
    ui::CursorOcupado ocupado;
    // A count that is no whole number above zero lists nothing.
    double n = 0;
    gfLerNumeroBrasil(txtQuantidadeTransacao->text().trimmed(), &n);
    const int quantidade = n >= 1 && n == std::floor(n) ? int(n) : 0;
    const QList<transacoes::ItemHistoricoPessoa> itens =
        transacoes::lerHistoricoPessoa(pessoaId_, transacaoId_, quantidade);
    grdLista->limpar();
    grdLista->definirColunas(8);
    grdLista->definirColunasFixas(0);
    grdLista->definirLinhas(1);
    grdLista->definirLinhasFixas(1);
    const struct {
        int largura;
        const char* titulo;
        bool direita;
    } colunas[] = {{0, "", false},
                   {1000, "Número NF", true},
                   {1300, "Valor Total", true},
                   {1000, "Data", false},
                   {4200, "Descrição do Item", false},
                   {1000, "Quantidade", true},
                   {1500, "Valor Unitário", true},
                   {900, "Transação", true}};
    for (int c = 0; c < 8; ++c) {
        grdLista->definirLarguraColuna(c, colunas[c].largura);
        grdLista->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].titulo));
        if (colunas[c].direita) grdLista->definirAlinhamentoCelula(0, c, Qt::AlignRight | Qt::AlignVCenter);
    }
    grdLista->definirLinhas(int(itens.size()) + 1);
    int linha = 1;
    for (const transacoes::ItemHistoricoPessoa& i : itens) {
        const QStringList celulas{QString::number(i.transacaoId),
                                  i.numeroNota,
                                  gfFormatarValor(i.totalTransacao),
                                  i.data.toString(QStringLiteral("dd/MM/yyyy")),
                                  i.descricao,
                                  QString::number(i.quantidade),
                                  gfFormatarValor(i.valorUnitario),
                                  QString::number(i.transacaoId)};
        for (int c = 0; c < 8; ++c) {
            grdLista->definirTextoMatriz(linha, c, celulas[c]);
            if (colunas[c].direita) grdLista->definirAlinhamentoCelula(linha, c, Qt::AlignRight | Qt::AlignVCenter);
        }
        ++linha;
    }
}

void frmHisVe::imprimir()
{
    // The grid's picture on an A4 page, widened to the page.
    QPrinter impressora;
    impressora.setPageSize(QPageSize(QPageSize::A4));
    ui::dialogos().visualizarImpressao(impressora, windowTitle(), [this](QPrinter& p) {
        QPainter pintor(&p);
        const QRect pagina = p.pageLayout().paintRectPixels(p.resolution());
        const double escala = double(pagina.width()) / std::max(1, grdLista->width());
        pintor.translate(p.resolution() * 100.0 / 1440.0, p.resolution() * 100.0 / 1440.0);
        pintor.scale(escala * 0.95, escala * 0.95);
        grdLista->render(&pintor);
    });
}
