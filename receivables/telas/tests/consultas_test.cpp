// The lookups: titles (frmCoLan), settlements by cheque (frmCLBaixados) and the audit
// log (frmLogFinanceiro).
#include "apoio_telas.h"

#include "common/globais.h"
#include "common/relogio.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/grade.h"
#include "platform/ui/teste/tela.h"
#include "receivables/telas/frmCLBaixados.h"
#include "receivables/telas/frmCoLan.h"
#include "receivables/telas/frmLogFinanceiro.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

namespace {

using namespace contas::teste;

QStringList coluna(const ui::Grade* g, int c)
{
    QStringList l;
    for (int i = 1; i < g->linhas(); ++i) l << g->textoMatriz(i, c);
    return l;
}

class Consultas : public TesteTelasContas {};

TEST_F(Consultas, ConsultaAbertaPorPagamentosSoOsMostraDepoisDeUmaSituacao)
{
    titulo(1, 1, 100, dia(5, 3));
    titulo(2, 2, 200, dia(5, 3), 5, 7, kFornecedor);
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& f = static_cast<frmCoLan&>(d);
            ui::teste::mostrar(&f);
            EXPECT_TRUE(f.chkPagar->isEnabled());
            EXPECT_TRUE(f.chkPagar->isChecked());
            EXPECT_FALSE(f.chkReceber->isEnabled());
            EXPECT_FALSE(f.chkReceber->isChecked());
            EXPECT_EQ(f.grdVenda->linhas(), 1);
            ui::teste::clicar(f.chkPrevisto);
            EXPECT_EQ(coluna(f.grdVenda, 0), QStringList{"2"});
            EXPECT_EQ(f.grdVenda->textoMatriz(1, 1), QStringLiteral("Saídas"));
            EXPECT_EQ(f.grdVenda->textoMatriz(1, 5), QStringLiteral("200,00"));
            ui::teste::clicarCelula(f.grdVenda, 1, 2, true);
            return 0;
        },
        QStringLiteral("frmCoLan"));
    EXPECT_EQ(gfConsultarLancamento(2), 2);
}

TEST_F(Consultas, ConsultaTomaOPrimeiroDiaEOrdenaPorSenso)
{
    titulo(1, 1, 100, dia(8, 2)); // the start day: 30 days before the working date
    titulo(2, 2, 100, dia(7, 2)); // before it
    titulo(3, 2, 100, dia(10, 3), 5, 7, kFornecedor);
    titulo(4, 1, 100, dia(11, 3)); // after the end day
    auto& f = ui::formulario<frmCoLan>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.txtDataInicial->text(), QStringLiteral("08/02/2015"));
    ui::teste::clicar(f.chkPrevisto);
    EXPECT_EQ(coluna(f.grdVenda, 0), (QStringList{"1", "3"}));
    EXPECT_EQ(coluna(f.grdVenda, 1), (QStringList{"Entradas", "Saídas"}));
    // A start typed and left searches again, without an Enter.
    ui::teste::substituirTexto(f.txtDataInicial, QStringLiteral("07/02/2015"));
    ui::teste::focar(f.txtDataFinal);
    EXPECT_EQ(coluna(f.grdVenda, 0), (QStringList{"1", "2", "3"}));
    // "&Sair" hands back nothing.
    glParametro1 = 77;
    QPointer<frmCoLan> viva(&f);
    ui::teste::clicar(f.btnSair);
    EXPECT_EQ(glParametro1, 0);
    EXPECT_FALSE(viva && viva->carregado());
}

class BaixasComCheque : public TesteTelasContas {
protected:
    void baixa(long id, long titulo, long tipo, const QDate& data, long controle = 0)
    {
        executar("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, TipoLancamentoID, "
                 "NumeroDocumentoBaixa, DataBaixa, ValorOriginalBaixa, ValorTotalBaixa, ControleChequeID) "
                 "VALUES (?, ?, ?, ?, ?, 50, 52.5, ?)",
                 {qlonglong(id), qlonglong(titulo), qlonglong(tipo), QStringLiteral("CH-%1").arg(id), data,
                  controle > 0 ? QVariant(qlonglong(controle)) : QVariant()});
    }
};

TEST_F(BaixasComCheque, SoChequesSemControleDoPeriodoDaParte)
{
    titulo(1, 1, 500, dia(20, 3));
    titulo(2, 2, 500, dia(20, 3), 5, 7, kFornecedor);
    executar("INSERT INTO ControleCheque (ControleChequeID, PessoaID, UnidadeOperacionalID) VALUES (4, 100, 7)");
    baixa(1, 1, 6, dia(10, 3));    // listed
    baixa(2, 1, 6, dia(23, 2));    // 15 days before: the first day of the period
    baixa(3, 1, 6, dia(22, 2));    // 16 days before
    baixa(4, 1, 6, dia(10, 3), 4); // already linked
    baixa(5, 1, 5, dia(10, 3));    // paid in cash
    baixa(6, 2, 6, dia(10, 3));    // a payment
    auto& f = ui::formulario<frmCLBaixados>();
    f.preparar(true, kCliente, QStringLiteral("Comércio São Paulo Ltda"));
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.grdBaixa->textoMatriz(0, 1), QStringLiteral("Cliente"));
    EXPECT_EQ(coluna(f.grdBaixa, 0), (QStringList{"2", "1"}));
    EXPECT_EQ(f.grdBaixa->textoMatriz(1, 1), QStringLiteral("COMÉRCIO SÃO PAULO LTDA"));
    EXPECT_EQ(f.grdBaixa->textoMatriz(1, 4), QStringLiteral("52,50"));

    // The heading row chooses nothing, and "&Requisitar" without a choice does nothing.
    QPointer<frmCLBaixados> viva(&f);
    ui::teste::clicarCelula(f.grdBaixa, 0, 1, true);
    EXPECT_EQ(glParametro1, 0);
    ASSERT_TRUE(viva && viva->carregado());
    ui::teste::clicarCelula(f.grdBaixa, 2, 1, true);
    EXPECT_EQ(glParametro1, 1);
    EXPECT_FALSE(viva && viva->carregado());
}

TEST_F(BaixasComCheque, PagamentoMostraFornecedor)
{
    titulo(2, 2, 500, dia(20, 3), 5, 7, kFornecedor);
    baixa(6, 2, 6, dia(10, 3));
    auto& f = ui::formulario<frmCLBaixados>();
    f.preparar(false, 0, QString());
    EXPECT_EQ(f.grdBaixa->textoMatriz(0, 1), QStringLiteral("Fornecedor"));
    EXPECT_EQ(coluna(f.grdBaixa, 0), QStringList{"6"});
}

class Log : public TesteTelasContas {
protected:
    void TearDown() override
    {
        gfDefinirRelogio(QDateTime());
        TesteTelasContas::TearDown();
    }
    void linha(long id, const QDate& inclusao, const char* observacao)
    {
        executar("INSERT INTO LogSistema (LogSistemaId, SistemaId, DataInclusao, DataLancamento, TelaSistema, "
                 "AcaoUsuario, UsuarioInclusao, UsuarioNome, IdLancamento, ValorLancamento, Observacao) "
                 "VALUES (?, 3, ?, ?, 'Contas a Receber - Lançamentos', 'INCLUIR', 2, 'ADMINISTRADOR', 1, 250, ?)",
                 {qlonglong(id), inclusao, inclusao, QString::fromUtf8(observacao)});
    }
};

TEST_F(Log, PeriodoDoRelogioComOUltimoDiaEmNomesProprios)
{
    gfDefinirRelogio(QDateTime(QDate(2015, 6, 30), QTime(9, 0)));
    linha(1, QDate(2015, 6, 30), "VENDA EM SÃO PAULO");
    linha(2, QDate(2015, 5, 1), "DUPLICATA DE GOIÂNIA"); // 60 days before
    linha(3, QDate(2015, 4, 30), "FORA DO PERÍODO");
    linha(4, QDate(2015, 7, 1), "AMANHÃ");
    auto& f = ui::formulario<frmLogFinanceiro>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pesquisa de Log´s - Financeiro"));
    EXPECT_EQ(f.txtDataInicio->text(), QStringLiteral("01/05/2015"));
    EXPECT_EQ(coluna(f.grdConta, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(f.grdConta->textoMatriz(1, 9), QStringLiteral("Venda em São Paulo"));
    EXPECT_EQ(f.grdConta->textoMatriz(1, 4), QStringLiteral("Incluir"));
    EXPECT_EQ(f.grdConta->textoMatriz(1, 8), QStringLiteral("250,00"));

    // A start after the end lists nothing.
    f.txtDataInicio->definirTexto(QStringLiteral("01/07/2015"));
    ui::teste::clicar(f.bntRaioPesquisar);
    EXPECT_EQ(f.grdConta->linhas(), 1);
}

} // namespace
