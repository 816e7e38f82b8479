#include "reports/telas/frmAuEst.h"

#include "calc/consultas.h"
#include "calc/telas/preenchimento_telas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_estoque.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QDate dataAuditoria(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

frmAuEst::frmAuEst(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmAuEst"));
    setWindowTitle(QStringLiteral("Auditoria em Itens de Estoque"));
    auto* l = new QVBoxLayout(this);

    auto* lp = new QGridLayout;
    lblCodigo = new QLabel(QStringLiteral("Referência"), this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    btnBuscarCodigo = new QPushButton(QStringLiteral("Buscar"), this);
    btnBuscarCodigo->setObjectName(QStringLiteral("btnBuscarCodigo"));
    btnBinoculoReferencia = new QPushButton(QStringLiteral("..."), this);
    btnBinoculoReferencia->setObjectName(QStringLiteral("btnBinoculoReferencia"));
    btnBinoculoReferencia->setToolTip(QStringLiteral("Pesquisa de Produtos"));
    lblDescricao = new QLabel(QStringLiteral("Descrição"), this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    cmbDescricao = new ui::Combo(this);
    cmbDescricao->setObjectName(QStringLiteral("cmbDescricao"));
    cmbDescricao->setMinimumWidth(320);
    lp->addWidget(lblCodigo, 0, 0);
    lp->addWidget(txtCodigo, 0, 1);
    lp->addWidget(btnBuscarCodigo, 0, 2);
    lp->addWidget(btnBinoculoReferencia, 0, 3);
    lp->addWidget(lblDescricao, 1, 0);
    lp->addWidget(cmbDescricao, 1, 1, 1, 3);
    l->addLayout(lp);

    const filtros::QuadroPeriodo periodo = filtros::criarQuadroPeriodo(this);
    fraPeriodo = periodo.fraPeriodo;
    fraPeriodo->setTitle(QStringLiteral("Periodo de Pesquisa"));
    lblDataInicial = periodo.lblDataInicial;
    lblDataInicial->setText(QStringLiteral("Data Inicial"));
    txtDataInicial = periodo.txtDataInicial;
    lblDataFinal = periodo.lblDataFinal;
    lblDataFinal->setText(QStringLiteral("Data Final"));
    txtDataFinal = periodo.txtDataFinal;
    l->addWidget(fraPeriodo);

    fraSaldo = new QGroupBox(QStringLiteral("Saldo Estoque (Quantidades)"), this);
    fraSaldo->setObjectName(QStringLiteral("fraSaldo"));
    auto* ls = new QGridLayout(fraSaldo);
    auto painel = [this](const char* nome) {
        auto* p = new QLabel(fraSaldo);
        p->setObjectName(QString::fromLatin1(nome));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p->setMinimumWidth(120);
        return p;
    };
    panEstoqueInicial = painel("panEstoqueInicial");
    panEstoqueFinal = painel("panEstoqueFinal");
    ls->addWidget(new QLabel(QStringLiteral("Qtde. Inicial"), fraSaldo), 0, 0);
    ls->addWidget(panEstoqueInicial, 0, 1);
    ls->addWidget(new QLabel(QStringLiteral("Qtde. Final"), fraSaldo), 0, 2);
    ls->addWidget(panEstoqueFinal, 0, 3);
    l->addWidget(fraSaldo);

    lblProcessar = new QLabel(this);
    lblProcessar->setObjectName(QStringLiteral("lblProcessar"));
    pgbProgresso = new QProgressBar(this);
    pgbProgresso->setObjectName(QStringLiteral("pgbProgresso"));
    lblProcessar->hide();
    pgbProgresso->hide();
    l->addWidget(lblProcessar);
    l->addWidget(pgbProgresso);

    auto* lb = new QHBoxLayout;
    btnProcessar = new QPushButton(QStringLiteral("Imprimir"), this);
    btnProcessar->setObjectName(QStringLiteral("btnProcessar"));
    btnLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    lb->addStretch();
    lb->addWidget(btnProcessar);
    lb->addWidget(btnLimpar);
    lb->addWidget(btnSair);
    l->addLayout(lb);

    connect(btnProcessar, &QPushButton::clicked, this, &frmAuEst::btnProcessar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtCodigo->setFocus(Qt::OtherFocusReason);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnBuscarCodigo, &QPushButton::clicked, this, &frmAuEst::btnBuscarCodigo_Click);
    connect(btnBinoculoReferencia, &QPushButton::clicked, this, &frmAuEst::btnBinoculoReferencia_Click);
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboProduto(cmbDescricao, false, true, 0);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, &frmAuEst::cmbDescricao_Click);
    ui::enterPressiona(txtCodigo, btnBuscarCodigo);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal})
        ui::enterPressiona(w, btnProcessar);
    ui::selecionarAoFocar(txtCodigo);
    ui::selecionarAoFocar(cmbDescricao);
}

void frmAuEst::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmAuEst::msLimpar()
{
    txtCodigo->clear();
    cmbDescricao->limpar();
    cmbDescricao->definirTexto(QString());
    cmbDescricao->definirTag(0L);
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
    panEstoqueInicial->clear();
    panEstoqueFinal->clear();
    lblProcessar->clear();
}

void frmAuEst::msLocalizarProduto(long plProdutoId, const QString& psCodigo)
{
    const QString codigo = psCodigo.trimmed();
    if (plProdutoId <= 0 && codigo.isEmpty()) return;
    db::Recordset rs =
        plProdutoId > 0
            ? calc::consultar(QStringLiteral("SELECT ProdutoID, Descricao, Codigo FROM Produto WHERE ProdutoID = ?"),
                              {qlonglong(plProdutoId)})
            : calc::consultar(QStringLiteral("SELECT ProdutoID, Descricao, Codigo FROM Produto WHERE Codigo = ?"),
                              {codigo});
    if (rs.eof()) {
        msLimpar();
        txtCodigo->setFocus(Qt::OtherFocusReason);
        ui::definirCorRotulo(lblCodigo, ui::corDeValor(500));
        gfMostrarMensagemRodape(QStringLiteral("Produto não encontrado na base de dados"));
        return;
    }
    const long id = long(rs["ProdutoID"].toLongLong());
    // Refilling the combo must not run its click again.
    const QSignalBlocker bloqueio(cmbDescricao);
    cmbDescricao->limpar();
    cmbDescricao->adicionarItem(rs["Descricao"].toString(), id);
    cmbDescricao->definirIndice(0);
    cmbDescricao->definirTag(id);
    txtCodigo->setText(rs["Codigo"].toString());
    ui::definirCorRotulo(lblCodigo, Qt::black);
    txtDataInicial->setFocus(Qt::OtherFocusReason);
}

void frmAuEst::btnBuscarCodigo_Click()
{
    if (!gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, giNivelExperiencia)) return;
    msLocalizarProduto(0, txtCodigo->text());
}

void frmAuEst::btnBinoculoReferencia_Click()
{
    glParametro1 = 0;
    comum::abrirModal(QStringLiteral("frmLisPro"),
                      {.glParametro1 = 0L, .gsParametro1 = QStringLiteral("Pesquisa de Produtos")});
    const long escolhido = glParametro1;
    gsParametro1.clear();
    if (escolhido > 0) msLocalizarProduto(escolhido, QString());
}

void frmAuEst::cmbDescricao_Click()
{
    if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
    const long id = cmbDescricao->dadoSelecionado();
    cmbDescricao->definirTag(id);
    msLocalizarProduto(id, QString());
}

bool frmAuEst::mfConsistirFiltros()
{
    if (!gfConsistirCampoPesquisa(cmbDescricao, lblDescricao, giNivelExperiencia)) return false;
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia)) return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia)) return false;
    relatorios::FiltroAuditoriaEstoque f{cmbDescricao->tag().toLong(), dataAuditoria(txtDataInicial),
                                         dataAuditoria(txtDataFinal)};
    panEstoqueInicial->setText(gfFormatarQuantidade(relatorios::gfEstoqueInicialAuditoria(f)));
    panEstoqueFinal->setText(gfFormatarQuantidade(relatorios::gfEstoqueFinalAuditoria(f)));
    return true;
}

void frmAuEst::btnProcessar_Click()
{
    CursorRelatorio cursor;
    if (!mfConsistirFiltros()) return;
    if (!gfConfirmar(QStringLiteral("Confirma o processamento ?"))) return;
    msProcessar();
}

void frmAuEst::msProcessar()
{
    const relatorios::FiltroAuditoriaEstoque f{cmbDescricao->tag().toLong(), dataAuditoria(txtDataInicial),
                                               dataAuditoria(txtDataFinal)};
    lblProcessar->show();
    pgbProgresso->show();
    const relatorios::AuditoriaEstoque a =
        relatorios::msProcessar(f, tag() == QLatin1String("1") ? 1 : 0,
                                [this, limite = ui::ProgressoLimitado()](const QString& fase, int feitos,
                                                                         int total) mutable {
                                    if (feitos == 0) {
                                        lblProcessar->setText(fase);
                                        pgbProgresso->setMaximum(total + 1);
                                    }
                                    if (limite.passo(feitos + 1, total + 1)) pgbProgresso->setValue(feitos + 1);
                                });
    gfMostrarMensagemRodape(QString());
    relatorios::gfImprimirAuditoria(a, f, txtCodigo->text(), cmbDescricao->texto(), panEstoqueInicial->text(),
                                    windowTitle());
    lblProcessar->hide();
    pgbProgresso->hide();
    setFocus(Qt::OtherFocusReason);
}
