#include "orders/telas/frmAPed.h"

#include "calc/totais.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "orders/linhas_previa.h"
#include "platform/db/conexao.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

qint16 permissaoDoChamadorAPed = 0;

QString dataParcela(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

void frmAPed::definirPermissaoChamador(qint16 piPermissao) { permissaoDoChamadorAPed = piPermissao; }

frmAPed::frmAPed(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmAPed"));
    setWindowTitle(QStringLiteral("Parcelas"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    auto* fraTransacao = ui::molduraGrade("fraTransacao", QString(), this, g);
    panNumeroTransacao = ui::painel("panNumeroTransacao", fraTransacao, Qt::AlignCenter, 80);
    panDataTransacao = ui::painel("panDataTransacao", fraTransacao, Qt::AlignCenter, 80);
    panTotalTransacao = ui::painel("panTotalTransacao", fraTransacao, Qt::AlignRight | Qt::AlignVCenter, 90);
    g->addWidget(ui::rotulo("lblNumeroTransacao", QStringLiteral("Número"), fraTransacao), 0, 0);
    g->addWidget(panNumeroTransacao, 0, 1);
    g->addWidget(ui::rotulo("lblDataTransacao", QStringLiteral("Data"), fraTransacao), 0, 2);
    g->addWidget(panDataTransacao, 0, 3);
    g->addWidget(ui::rotulo("lblTotalTransacao", QStringLiteral("Transação"), fraTransacao), 0, 4);
    g->addWidget(panTotalTransacao, 0, 5);
    principal->addWidget(fraTransacao);
    QGridLayout* gp = nullptr;
    fraParcela = ui::molduraGrade("fraParcela", QStringLiteral("Parcela"), this, gp);
    lblDataVencimento = ui::rotulo("lblDataVencimento", QStringLiteral("Vencimento"), fraParcela);
    txtDataVencimento = ui::criar<ui::CaixaMascara>("txtDataVencimento", fraParcela);
    txtDataVencimento->definirMascara(QLatin1String(ui::mascara::Data));
    lblValorParcela = ui::rotulo("lblValorParcela", QStringLiteral("Valor Parcela"), fraParcela);
    txtValorParcela = ui::caixa("txtValorParcela", fraParcela, 18);
    gp->addWidget(lblDataVencimento, 0, 0);
    gp->addWidget(txtDataVencimento, 0, 1);
    gp->addWidget(lblValorParcela, 0, 2);
    gp->addWidget(txtValorParcela, 0, 3);
    principal->addWidget(fraParcela);
    grdPagamento = ui::criar<ui::Grade>("grdPagamento", this);
    grdPagamento->setMinimumSize(380, 160);
    principal->addWidget(grdPagamento, 1);
    panTotalParcela = ui::painel("panTotalParcela", this, Qt::AlignRight | Qt::AlignVCenter, 90);
    auto* linhaTotal =
        ui::linhaCampo({ui::rotulo("lblTotalParcela", QStringLiteral("Parcelas"), this), panTotalParcela});
    principal->addLayout(linhaTotal);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));

    for (QWidget* w : std::initializer_list<QWidget*>{txtDataVencimento, txtValorParcela}) {
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    }
    connect(grdPagamento, &ui::Grade::cliqueDuplo, this, &frmAPed::escolher);
    connect(btnGravar, &QPushButton::clicked, this, &frmAPed::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmAPed::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, &frmAPed::msLimpar);
    connect(btnSair, &QPushButton::clicked, this, &frmAPed::sair);
}

void frmAPed::aoCarregar()
{
    gfCentralizarFormulario(this);
    previa_ = pedidos::Previa{};
    previa_.numero = glParametro1;
    previa_.cabecalho().transacaoId = glParametro2;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT DataInclusao, ValorTotalPreviaTransacao, CentroCustoID FROM PreviaTransacao WHERE "
                       "PreviaTransacaoID = ?"),
        {qlonglong(glParametro2)});
    if (!rs.eof()) {
        previa_.cabecalho().data = rs.campo(0).toDate();
        previa_.cabecalho().totais.total = rs.campo(1).toDouble();
        previa_.cabecalho().centroCustoId = static_cast<long>(rs.campo(2).toLongLong());
    }
    rs.fechar();
    panNumeroTransacao->setText(QStringLiteral("%1").arg(previa_.numero, 7, 10, QLatin1Char('0')));
    ui::definirTag(panNumeroTransacao, previa_.id());
    panDataTransacao->setText(dataParcela(previa_.cabecalho().data));
    panTotalTransacao->setText(gfFormatarValor(previa_.cabecalho().totais.total));
    msLimpar();
    msMontarGridPagamento();
}

void frmAPed::msMontarGridPagamento()
{
    previa_.parcelas = pedidos::lerParcelasPrevia(previa_.id());
    const QList<transacoes::ParcelaVenda>& p = previa_.parcelas;
    grdPagamento->limpar();
    grdPagamento->definirColunas(4);
    grdPagamento->definirLinhas(int(p.size()) + 1);
    grdPagamento->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        const char* titulo;
        Qt::Alignment alinhamento;
    } colunas[] = {{0, "", Qt::AlignLeft},
                   {1200, "Emissão", Qt::AlignCenter},
                   {1200, "Vencimento", Qt::AlignCenter},
                   {1600, "Valor da Parcela", Qt::AlignRight | Qt::AlignVCenter}};
    for (int i = 0; i < 4; ++i) {
        grdPagamento->definirLarguraColuna(i, colunas[i].largura);
        grdPagamento->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        grdPagamento->definirNegritoCelula(0, i, true);
        grdPagamento->definirAlinhamentoColuna(i, colunas[i].alinhamento);
    }
    double soma = 0;
    for (int i = 0; i < p.size(); ++i) {
        grdPagamento->definirTextoMatriz(i + 1, 0, QString::number(p[i].lancamentoId));
        grdPagamento->definirTextoMatriz(i + 1, 1, dataParcela(previa_.cabecalho().data));
        grdPagamento->definirTextoMatriz(i + 1, 2, dataParcela(p[i].vencimento));
        grdPagamento->definirTextoMatriz(i + 1, 3, gfFormatarValor(p[i].valor));
        soma += p[i].valor;
    }
    panTotalParcela->setText(textoTotal(soma));
}

void frmAPed::msLimpar()
{
    txtDataVencimento->definirTexto(QString());
    txtValorParcela->clear();
    ui::definirTag(fraParcela, QString());
    btnExcluir->setEnabled(false);
    txtDataVencimento->setFocus();
}

void frmAPed::escolher()
{
    const int linha = grdPagamento->linha();
    if (linha <= 0) return;
    const long id = grdPagamento->textoMatriz(linha, 0).toLong();
    if (id <= 0) return;
    ui::definirTag(fraParcela, id);
    txtDataVencimento->definirTexto(grdPagamento->textoMatriz(linha, 2));
    txtValorParcela->setText(grdPagamento->textoMatriz(linha, 3));
    btnExcluir->setEnabled(true);
}

void frmAPed::gravar()
{
    ui::CursorOcupado ocupado;
    if (!previa_.cabecalho().data.isValid()) {
        gfMostrarMensagemRodape(QStringLiteral("O campo \"Data\" está inválido."));
        return;
    }
    if (!gfConsistirCampoData(txtDataVencimento, lblDataVencimento, giNivelExperiencia)) return;
    if (!gfConsistirCampoObrigatorio(txtValorParcela, lblValorParcela, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtValorParcela, lblValorParcela, giNivelExperiencia)) return;
    transacoes::ParcelaVenda p;
    p.lancamentoId = ui::tag(fraParcela).toLong();
    p.vencimento = QDate::fromString(txtDataVencimento->texto(), QStringLiteral("dd/MM/yyyy"));
    gfLerNumeroBrasil(txtValorParcela->text().trimmed(), &p.valor);
    if (pedidos::vencimentoDuplicadoPrevia(previa_.id(), p.vencimento, p.lancamentoId)) {
        gfMarcarFalhaCampo(txtDataVencimento, lblDataVencimento, giNivelExperiencia, pedidos::kRegistroDuplicado, true);
        return;
    }
    gfMarcarCampoCorreto(lblDataVencimento);
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    comum::mostrarResultado(pedidos::gravarParcelaPrevia(previa_, p, permissaoDoChamadorAPed), this);
    msMontarGridPagamento();
    msLimpar();
}

void frmAPed::excluir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(pedidos::excluirParcelaPrevia(previa_, ui::tag(fraParcela).toLong(),
                                                          permissaoDoChamadorAPed),
                            this);
    msMontarGridPagamento();
    msLimpar();
}

void frmAPed::sair()
{
    if (panTotalParcela->text() != panTotalTransacao->text()
        && ui::dialogos().mensagem(pedidos::kParcelasNaoConferem, ui::Botoes::SimNao, ui::Icone::Informacao, gsUsuario)
               != ui::Resposta::Sim)
        return;
    glParametro1 = 0;
    glParametro2 = 0;
    descarregar();
}
