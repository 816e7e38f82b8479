#include "treasury/telas/frmConta.h"

#include "common/telas/checagens.h"
#include "common/consultas.h"
#include "common/telas/combos.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/tela.h"
#include "platform/db/recordset.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/teclado.h"
#include "platform/ui/janelas.h"
#include "parties/valores_parametro.h"
#include "treasury/contas_movimento.h"
#include "platform/ui/controles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tesouraria;

namespace {

cadastros::ConfiguracaoCadastro cadastroConta()
{
    cadastros::ConfiguracaoCadastro c;
    c.nomeForm = QStringLiteral("frmConta");
    c.titulo = QStringLiteral("Contas Corrente e Investimentos");
    c.tabela = QStringLiteral("ContaMovimento");
    c.colunaDescricao = QStringLiteral("Numero");
    c.tamanho = 30;
    c.gravaUnidade = true;
    return c;
}

QVariant numeroOuNulo(const QLineEdit* t)
{
    const QString s = t->text().trimmed();
    return s.isEmpty() ? QVariant() : QVariant(qlonglong(s.toDouble()));
}

} // namespace

frmConta::frmConta(QWidget* pai) : CadastroSimples(cadastroConta(), pai)
{
    lblDescricao->setText(QStringLiteral("Número"));
    QGridLayout* g = grade();
    g->addWidget(new QLabel(QStringLiteral("Cadastro e Manutenção das Contas Bancárias"), this), 1, 0, 1, 4);
    lblDigitoConta = ui::rotulo("lblDigitoConta", QStringLiteral("Dígito"), this);
    txtDigitoConta = ui::caixa("txtDigitoConta", this);
    lblAgencia = ui::rotulo("lblAgencia", QStringLiteral("Agência"), this);
    txtAgencia = ui::caixa("txtAgencia", this, 10);
    lblDigitoAgencia = ui::rotulo("lblDigitoAgencia", QStringLiteral("Dígito"), this);
    txtDigitoAgencia = ui::caixa("txtDigitoAgencia", this);
    lblBanco = ui::rotulo("lblBanco", QStringLiteral("Banco"), this);
    cmbBanco = ui::criar<ui::Combo>("cmbBanco", this);
    btnBuscarBanco = ui::botao("btnBuscarBanco", QStringLiteral("..."), this);
    chkContaInvestimento =
        ui::marca("chkContaInvestimento", QStringLiteral("Conta de Investimento / Aplicação Financeira"), this);
    chkDesativada = ui::marca("chkDesativada", QStringLiteral("Desativada/Cancelada"), this);
    g->addWidget(lblDigitoConta, 0, 2);
    g->addWidget(txtDigitoConta, 0, 3);
    g->addWidget(lblAgencia, 2, 0);
    g->addWidget(txtAgencia, 2, 1);
    g->addWidget(lblDigitoAgencia, 2, 2);
    g->addWidget(txtDigitoAgencia, 2, 3);
    g->addWidget(lblBanco, 3, 0);
    g->addWidget(cmbBanco, 3, 1, 1, 2);
    g->addWidget(btnBuscarBanco, 3, 3);
    g->addWidget(chkContaInvestimento, 4, 0, 1, 4);
    g->addWidget(chkDesativada, 5, 0, 1, 4);

    fraSaldo = ui::criar<QGroupBox>("fraSaldo", this);
    fraSaldo->setTitle(QStringLiteral("Data e Saldo Inicial de controle pelo sistema"));
    auto* gs = new QGridLayout(fraSaldo);
    lblDataSaldo = ui::rotulo("lblDataSaldo", QStringLiteral("Data"), fraSaldo);
    txtDataSaldo = new ui::CaixaMascara(QLatin1String(ui::mascara::Data), fraSaldo);
    txtDataSaldo->setObjectName(QStringLiteral("txtDataSaldo"));
    lblValorSaldo = ui::rotulo("lblValorSaldo", QStringLiteral("Saldo Conta  R$"), fraSaldo);
    txtValorSaldo = ui::criar<ui::CaixaMascara>("txtValorSaldo", fraSaldo);
    txtValorSaldo->definirFormato(QStringLiteral("###,##0.00"));
    txtValorSaldo->setAlignment(Qt::AlignRight);
    gs->addWidget(lblDataSaldo, 0, 0);
    gs->addWidget(txtDataSaldo, 0, 1);
    gs->addWidget(lblValorSaldo, 0, 2);
    gs->addWidget(txtValorSaldo, 0, 3);
    g->addWidget(fraSaldo, 6, 0, 1, 4);

    fraCobranca = ui::criar<QGroupBox>("fraCobranca", this);
    fraCobranca->setTitle(QStringLiteral("Dados de Cobrança"));
    auto* gc = new QGridLayout(fraCobranca);
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Arquivo Remessa"), fraCobranca);
    cboTipo = ui::lista("cboTipo", fraCobranca);
    lblCodigoEmpresa = ui::rotulo("lblCodigoEmpresa", QStringLiteral("Código da Empresa no Banco"), fraCobranca);
    Text1 = ui::caixa("Text1", fraCobranca, 20);
    gc->addWidget(lblTipo, 0, 0);
    gc->addWidget(cboTipo, 0, 1);
    gc->addWidget(lblCodigoEmpresa, 1, 0);
    gc->addWidget(Text1, 1, 1);
    g->addWidget(fraCobranca, 7, 0, 1, 4);
    connect(cboTipo, &ui::Combo::abrindoLista, this, [this] {
        // The remittance models the remittance screen names; the chosen one stays chosen.
        const long escolhido = cboTipo->indice() >= 0 ? cboTipo->dadoSelecionado() : 0;
        gfMontarComboFixaPesquisa(cboTipo, nullptr, QStringLiteral("ModeloRemessa"), QStringLiteral("ModeloRemessaID"),
                                  QStringLiteral("Descricao"), false, QString());
        for (int i = 0; i < cboTipo->quantidade(); ++i)
            if (cboTipo->dadoItem(i) == escolhido) cboTipo->definirIndice(i);
    });

    connect(cmbBanco, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbBanco, lblBanco, QStringLiteral("7"), false, false, false);
    });
    connect(cmbBanco, &ui::Combo::clique, this, [this] {
        // A name typed or browsed but not chosen carries no bank.
        cmbBanco->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbBanco->indice() < 0) return;
        cmbBanco->definirTag(cmbBanco->dadoSelecionado());
        gfEnviarTecla(ui::tecla::Tab, true);
    });
    connect(btnBuscarBanco, &QPushButton::clicked, this, [] {
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmBanco"))) {
            f->mostrar();
            f->setFocus();
        }
    });
    // Slips are drawn on current accounts: an investment account has no collection data.
    connect(chkContaInvestimento, &QCheckBox::toggled, fraCobranca, [this](bool investimento) {
        fraCobranca->setVisible(!investimento);
    });
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtAgencia, txtDigitoConta, txtDigitoAgencia, txtDataSaldo, txtValorSaldo}) {
        ui::enterPressiona(w, btnGravar);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtAgencia, txtDigitoConta, txtDigitoAgencia, txtDataSaldo,
                                                      txtValorSaldo, cmbBanco})
        ui::selecionarAoFocar(w);
}

void frmConta::preencherLista()
{
    gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("ContaMovimento"),
                          QStringLiteral("ContaMovimentoID"), QStringLiteral("Numero"), QStringLiteral("Agencia"), true,
                          false);
}

QStringList frmConta::colunasExtras() const
{
    return {QStringLiteral("Agencia"),           QStringLiteral("DigitoConta"),  QStringLiteral("DigitoAgencia"),
            QStringLiteral("ContaInvestimento"), QStringLiteral("Desativada"),   QStringLiteral("PessoaID"),
            QStringLiteral("DataInicial"),       QStringLiteral("SaldoInicial"), QStringLiteral("ModeloRemessaID"),
            QStringLiteral("CdEmpresaBanco")};
}

void frmConta::limparExtras()
{
    cmbBanco->limpar();
    cmbBanco->setEditText(QString());
    cmbBanco->definirTag(QString());
    txtDigitoConta->clear();
    txtAgencia->clear();
    txtDigitoAgencia->clear();
    chkContaInvestimento->setChecked(false);
    chkDesativada->setChecked(false);
    txtDataSaldo->definirTexto(QString());
    txtValorSaldo->definirTexto(QString());
    cboTipo->limpar();
    Text1->clear();
}

void frmConta::montarExtras(const db::Recordset& rs)
{
    txtAgencia->setText(rs.campo(1).toString());
    txtDigitoConta->setText(rs.campo(2).toString());
    txtDigitoAgencia->setText(rs.campo(3).toString());
    chkContaInvestimento->setChecked(rs.campo(4).toBool());
    chkDesativada->setChecked(rs.campo(5).toBool());
    const long banco = long(rs.campo(6).toLongLong());
    cmbBanco->limpar();
    cmbBanco->setEditText(gfPegarCampoPorID(banco, QStringLiteral("Pessoa"), QStringLiteral("Nome")));
    cmbBanco->definirTag(banco);
    txtDataSaldo->definirTexto(gfFormatarDataMascara(rs.campo(7)));
    txtValorSaldo->definirTexto(gfFormatarValor(rs.campo(8).toDouble()));
    const long modelo = long(rs.campo(9).toLongLong());
    cboTipo->limpar();
    if (modelo > 0)
        cboTipo->definirIndice(cboTipo->adicionarItem(gfPegarCampoPorID(modelo, QStringLiteral("ModeloRemessa"),
                                                                        QStringLiteral("Descricao")),
                                                      modelo));
    Text1->setText(rs.campo(10).toString());
}

bool frmConta::mfConsistirTamanhoConta()
{
    const long banco = cmbBanco->tag().toLong();
    if (banco <= 0) return true;
    const LimitesNumeroConta limites = gfLimitesNumeroConta(gfPegarNumeroBanco(banco));
    const int tamanho = int(cmbDescricao->texto().trimmed().size());
    if (tamanho >= limites.minimo && tamanho <= limites.maximo) return true;
    gfMarcarFalhaCampo(cmbDescricao, lblDescricao, giNivelExperiencia, gfMensagemTamanhoConta(limites));
    return false;
}

bool frmConta::consistirExtras()
{
    const int n = giNivelExperiencia;
    if (!chkContaInvestimento->isChecked()) {
        if (!gfConsistirCampoNumericoOpcional(cmbDescricao, lblDescricao, n)) return false;
        // Current-account numbers and agencies are kept without their dots.
        cmbDescricao->setEditText(cmbDescricao->texto().remove(QLatin1Char('.')));
        txtAgencia->setText(txtAgencia->text().remove(QLatin1Char('.')));
        if (!mfConsistirTamanhoConta()) return false;
    }
    auto obrigatorioNumerico = [n](QWidget* campo, QWidget* rotulo) {
        return gfConsistirCampoObrigatorio(campo, rotulo, n) && gfConsistirCampoNumerico(campo, rotulo, n);
    };
    if (!obrigatorioNumerico(txtDigitoConta, lblDigitoConta)) return false;
    if (!obrigatorioNumerico(txtAgencia, lblAgencia)) return false;
    if (!obrigatorioNumerico(txtDigitoAgencia, lblDigitoAgencia)) return false;
    if (!gfConsistirCampoNumericoOpcional(txtValorSaldo, lblValorSaldo, n)) return false;
    if (!gfConsistirCampoPesquisa(cmbBanco, lblBanco, n, btnBuscarBanco)) return false;
    if (!gfConsistirCampoData(txtDataSaldo, lblDataSaldo, n)) return false;
    if (!obrigatorioNumerico(txtValorSaldo, lblValorSaldo)) return false;
    if (txtAgencia->text().trimmed().size() <= 3) {
        gfMarcarFalhaCampo(txtAgencia, lblAgencia, giNivelExperiencia, QStringLiteral("Agência deve conter 4 dígitos."));
        return false;
    }
    gfMarcarCampoCorreto(lblAgencia);
    return mfConsistirCobranca();
}

bool frmConta::mfConsistirCobranca()
{
    if (chkContaInvestimento->isChecked()) return true;
    const int n = giNivelExperiencia;
    // The code goes into the bank's numeric 20-digit field of the remittance.
    if (!gfConsistirCampoTamanho(Text1, lblCodigoEmpresa, 20, n)) return false;
    if (!gfConsistirCampoNumericoOpcional(Text1, lblCodigoEmpresa, n)) return false;
    if (cboTipo->indice() >= 0 && gfRemessaExigeCodigoEmpresa(gfPegarNumeroBanco(cmbBanco->tag().toLong())))
        return gfConsistirCampoObrigatorio(Text1, lblCodigoEmpresa, n);
    return true;
}

void frmConta::valoresExtras(QStringList& colunas, QVariantList& valores, bool)
{
    const bool investimento = chkContaInvestimento->isChecked();
    double saldo = 0;
    gfLerNumeroBrasil(txtValorSaldo->texto().trimmed(), &saldo);
    colunas << QStringLiteral("DigitoConta") << QStringLiteral("Agencia") << QStringLiteral("DigitoAgencia")
            << QStringLiteral("ContaInvestimento") << QStringLiteral("Desativada") << QStringLiteral("PessoaID")
            << QStringLiteral("DataInicial") << QStringLiteral("SaldoInicial") << QStringLiteral("ModeloRemessaID")
            << QStringLiteral("CdEmpresaBanco");
    valores << numeroOuNulo(txtDigitoConta) << pessoas::textoOuNulo(txtAgencia->text())
            << numeroOuNulo(txtDigitoAgencia) << (chkContaInvestimento->isChecked() ? 1 : 0)
            << (chkDesativada->isChecked() ? 1 : 0) << qlonglong(cmbBanco->tag().toLong())
            << QDate::fromString(txtDataSaldo->texto(), QStringLiteral("dd/MM/yyyy")) << gfArredondar(saldo, 2)
            << (cboTipo->indice() >= 0 && !investimento ? QVariant(qlonglong(cboTipo->dadoSelecionado())) : QVariant())
            << (investimento ? QVariant() : pessoas::textoOuNulo(Text1->text()));
}
