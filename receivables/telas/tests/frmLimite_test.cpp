// The credit-limit window: the figures of a client in the current unit, and the save.
#include "common/globais.h"
#include "parties/limite_credito.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/formulario.h"
#include "platform/ui/teste/roteiro.h"
#include "receivables/telas/frmLimite.h"
#include "receivables/telas/registro_janelas_contas.h"
#include "schema/fixture/basedados_teste.h"
#include "shell/inicializacao.h"
#include "shell/janelas.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

class Limite : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        ui::teste::garantirAplicacao();
        TesteComBaseDados::SetUp();
        gdtDataTrabalho = QDate(2015, 3, 10);
        gfRegistrarJanelasContas();
        sql("INSERT INTO Pessoa (PessoaID, TipoPessoaID, Nome, UnidadeOperacionalID, LimiteCredito, "
            "BloquearLimiteCredito) VALUES (100, 2, 'Comércio São Paulo Ltda', 7, 1000, -1)");
        titulo(1, 300, 5, 7);
        titulo(2, 200, 3, 7);
        titulo(3, 999, 5, -2); // another unit
    }
    void TearDown() override
    {
        gfDefinirProcessamentoDiario(nullptr);
        for (const char* j : {"frmProce", "frmLimite"}) gfRemoverRegistroJanela(QString::fromLatin1(j));
        ui::destruirFormularios();
        TesteComBaseDados::TearDown();
    }
    void sql(const QString& s, const QVariantList& p = {}) { conexao().executar(s, p); }
    void titulo(long id, double saldo, long situacao, long unidade)
    {
        sql("INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, PessoaID, DataVencimento, ValorOriginal, "
            "ValorOriginalSaldo, UnidadeOperacionalID, CentroCustoID) VALUES (?, 1, ?, 100, '2015-03-20', ?, ?, ?, 1)",
            {qlonglong(id), qlonglong(situacao), saldo, saldo, qlonglong(unidade)});
    }
};

TEST_F(Limite, RegistroDoClienteEntregaAParteEAJanelaMostraOsValores)
{
    ui::Formulario* janela = gfCriarJanela(QStringLiteral("frmLimite"));
    auto* receptor = dynamic_cast<ReceptorLimiteCredito*>(janela);
    ASSERT_TRUE(receptor);
    receptor->definirCliente(100, QStringLiteral("Comércio São Paulo Ltda"));
    receptor->msMontar();
    frmLimite& f = ui::formulario<frmLimite>();
    f.ativar(); // the access check gives the administrator the write permission
    EXPECT_EQ(f.tag(), QStringLiteral("1"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Limite de Credito Disponível"));
    EXPECT_EQ(f.txtValorDefinido->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.panValorVencer->text(), QStringLiteral("300,00"));
    EXPECT_EQ(f.panValorAtraso->text(), QStringLiteral("200,00"));
    EXPECT_EQ(f.panCreditoDisponivel->text(), QStringLiteral("500,00"));
    EXPECT_TRUE(f.panCreditoDisponivel->styleSheet().contains(QStringLiteral("blue")));
    EXPECT_TRUE(f.chkBloquear->isChecked());

    // A lower limit leaves nothing available: red.
    f.txtValorDefinido->setText(QStringLiteral("500,00"));
    f.msCalcularDisponivel();
    EXPECT_EQ(f.panCreditoDisponivel->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(f.panCreditoDisponivel->styleSheet().contains(QStringLiteral("red")));

    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
    f.chkBloquear->setChecked(false);
    f.btnGravar->click();
    db::Recordset rs = conexao().consultar(QStringLiteral("SELECT LimiteCredito, BloquearLimiteCredito FROM Pessoa WHERE PessoaID = 100"));
    EXPECT_DOUBLE_EQ(rs["LimiteCredito"].toDouble(), 500);
    EXPECT_FALSE(rs["BloquearLimiteCredito"].toBool());
}

TEST_F(Limite, GravarSemClienteNaoGrava)
{
    frmLimite& f = ui::formulario<frmLimite>();
    f.msLimpar();
    f.txtValorDefinido->setText(QStringLiteral("100,00"));
    f.btnGravar->click(); // experienced user: the field check speaks in the status bar only
    db::Recordset rs = conexao().consultar(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE LimiteCredito = 100"));
    EXPECT_EQ(rs.campo(0).toInt(), 0);
    EXPECT_TRUE(f.panCreditoDisponivel->text().isEmpty());
}

} // namespace
