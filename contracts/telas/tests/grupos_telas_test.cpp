// The contract-group window as a user drives it: a course in Goiânia sold to a São Paulo firm,
// two participants' contracts with their 30-day-step previews, the group loaded back, a
// contract and the group deleted; a number without a group and a closed group.
#include "contracts/telas/frmContG.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/janela_teste.h"
#include "transactions/tests/venda_teste.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ui::teste::clicar;
using ui::teste::clicarCelula;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;

namespace {

// Fixture for the contract-group window. It supplies the course, the place and the teacher that
// the first tab asks for, and the helpers that open the window, fill that tab and read back a
// contract's instalments.
class TelaGruposContrato : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        dados = std::make_unique<transacoes::teste::DadosVenda>(conexao());
        dados->preparar(); // the working date is 01/03/2024
        // The course used by both tests is the first one, with a cost of 80 and a sale price of
        // 120; the window must fill in the two from this row.
        executar("INSERT INTO Atividade (AtividadeID, Descricao, ValorCompra, ValorVenda) VALUES "
                 "(1, 'Curso de Informática', 80, 120), (2, 'Hidroginástica', 50, 90)");
        executar("INSERT INTO Local (LocalID, PessoaID, Descricao) VALUES (1, ?, 'Sala 3 - Goiânia')",
                 {qlonglong(transacoes::teste::kCliente)});
        // The seller also holds courses (class 3, collaborator).
        executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 3)",
                 {qlonglong(transacoes::teste::kVendedor)});
    }
    // Shows the window and activates it, in that order, as the tests expect its starting values to
    // be in place. The caller gets a reference and does not own the window.
    frmContG& abrir()
    {
        auto& f = ui::formulario<frmContG>();
        ui::teste::mostrar(&f);
        f.ativar();
        return f;
    }
    // The first tab: company and seller by code, the course in Goiânia on Monday, Wednesday and
    // Friday evenings.
    void preencherGrupo(frmContG& f)
    {
        // Fills the first tab but does not save, so each test can change the fields before its own
        // save. It returns void because the ASSERT macros need that.
        ASSERT_TRUE(escolherTexto(f.cmbSituacao, QStringLiteral("Em Andamento")));
        // In these arrays index 0 is the company, 1 the seller and 3 the participant on the
        // contracts tab. The button beside a code looks the person up and fills in the document,
        // as digits without punctuation.
        substituirTexto(f.txtCodigoPessoa[0], QStringLiteral("C100"));
        clicar(f.btnRaioCodigoPessoa[0]);
        EXPECT_EQ(f.txtPessoa[0]->text(), "11222333000181");
        substituirTexto(f.txtCodigoPessoa[1], QStringLiteral("C200"));
        clicar(f.btnRaioCodigoPessoa[1]);
        ASSERT_TRUE(escolherTexto(f.cmbProfessor, QStringLiteral("Vendedor Antônio")));
        EXPECT_EQ(f.txtColaborador->text(), "52998224725");
        ASSERT_TRUE(escolherTexto(f.cmbAtividade, QStringLiteral("Curso de Informática")));
        EXPECT_EQ(f.txtValorVenda->text(), "120,00");
        EXPECT_EQ(f.txtValorCusto->text(), "80,00");
        ASSERT_TRUE(escolherTexto(f.cmbLocal, QStringLiteral("Sala 3 - Goiânia")));
        // Boxes 2, 4 and 6 are stored as the number 246.
        for (size_t dia : {2, 4, 6}) f.chkDia[dia]->setChecked(true);
        f.txtHoraInicial->definirTexto(QStringLiteral("19:00"));
        f.txtHoraFinal->definirTexto(QStringLiteral("21:00"));
    }
    std::string previa(long contrato)
    {
        // Joins the instalments into one line ordered by due date, such as "2011-01-10=333.33
        // 2011-02-09=333.33". With no rows GROUP_CONCAT gives NULL, which is read back as empty
        // text; the check after the deletion relies on this.
        return texto("SELECT GROUP_CONCAT(t, ' ') FROM (SELECT DataVencimento || '=' || ValorParcela AS t FROM "
                     "PreviaContratoParcela WHERE PreviaContratoID = ? ORDER BY DataVencimento)",
                     {qlonglong(contrato)})
            .toStdString();
    }
    std::unique_ptr<transacoes::teste::DadosVenda> dados;
};

TEST_F(TelaGruposContrato, GrupoComDoisParticipantesCarregadoEExcluido)
{
    auto& f = abrir();
    EXPECT_EQ(f.windowTitle(), "Extra Projetos");
    EXPECT_EQ(f.txtDataTransacao->texto(), "01/03/2024");
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_FALSE(f.btnGravarContrato->isEnabled()) << "contracts only once the group is saved";

    preencherGrupo(f);
    confirmarGravacao();
    clicar(f.btnGravar);
    ASSERT_EQ(f.grupo(), 1);
    EXPECT_EQ(f.txtNumero->text(), "1");
    // The whole row is compared as one text. In SQL a single NULL would make the entire text NULL,
    // so this also proves that each of these columns was filled. Situation 7 is "Em Andamento",
    // the times lose their colon, and the empty observation is stored as a full stop.
    EXPECT_EQ(texto("SELECT SituacaoID || '|' || ClienteID || '|' || VendedorID || '|' || ColaboradorID || '|' || "
                    "DataEvento || '|' || DiaSemana || '|' || HoraInicial || '|' || HoraFinal || '|' || ValorVenda || "
                    "'|' || Observacao FROM ContratoGrupo"),
              "7|100|200|200|2024-03-01|246|1900|2100|120.0|.");
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    EXPECT_TRUE(f.btnGravarContrato->isEnabled());

    // The first participant by code; a typed end of validity is replaced by the periodicity's.
    f.SSTab1->definirAbaAtual(frmContG::kContratos);
    ASSERT_TRUE(escolherTexto(f.cmbPeriodicidade, QStringLiteral("Mensal")));
    ASSERT_TRUE(escolherTexto(f.cmbTipoPagamento, QStringLiteral("Boleto Bancário")));
    substituirTexto(f.txtParcelas, QStringLiteral("3"));
    // The instalments count from this date and not from the start of validity, which is why the
    // preview below is in 2011 while the contract runs in 2024.
    f.txtDataPrimeiraParcela->definirTexto(QStringLiteral("10/01/2011"));
    f.txtDataInicial->definirTexto(QStringLiteral("01/03/2024"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/12/2024"));
    substituirTexto(f.txtCodigoPessoa[3], QStringLiteral("C100"));
    clicar(f.btnRaioCodigoPessoa[3]);
    // A negative value is refused before any question is asked, so no confirmation is queued and
    // no contract is written.
    substituirTexto(f.txtValorContrato, QStringLiteral("-1.000,00"));
    clicar(f.btnGravarContrato);
    EXPECT_EQ(janela.textoRodape().trimmed(), "O campo \"Valor do Contratro\" não pode ser negativo.");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Contrato"), 0);
    substituirTexto(f.txtValorContrato, QStringLiteral("1.000,00"));
    confirmarGravacao();
    clicar(f.btnGravarContrato);
    ASSERT_EQ(numero("SELECT COUNT(*) FROM Contrato"), 1);
    // The id is taken while there is a single contract, so that the queries below can still name
    // it after the second one is saved.
    const long primeiro = numero("SELECT MIN(ContratoID) FROM Contrato");
    // The typed end of 31/12/2024 is gone: monthly validity from 01/03/2024 ends on 30/03/2024,
    // thirty days with both ends counted. The participant is stored both as client and as the one
    // responsible.
    EXPECT_EQ(texto("SELECT ProjetoID || '|' || ContratoGrupoID || '|' || ClienteID || '|' || ResponsavelID || '|' || "
                    "VendedorID || '|' || DataFinalVigencia || '|' || ValorContrato FROM Contrato"),
              "-1|1|100|100|200|2024-03-30|1000.0");
    // The dates step by 30 days, not by calendar month: 10/01 + 30 is 09/02, and + 30 is 11/03.
    // 1.000,00 / 3 is 333,33, and the last instalment takes the cent that is left, 333,34.
    EXPECT_EQ(previa(primeiro), "2011-01-10=333.33 2011-02-09=333.33 2011-03-11=333.34");
    // None of this was typed on the contracts tab. The course, place, teacher, days and time are
    // copied from the group to the contract.
    EXPECT_EQ(texto("SELECT AtividadeID || '|' || LocalID || '|' || ProfessorID || '|' || DiaAula || '|' || "
                    "HoraAulaInicial FROM ContratoAtividade WHERE ContratoID = ?",
                    {qlonglong(primeiro)}),
              "1|1|200|246|1900");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ContratoParticipante WHERE ContratoID = ? AND ParticipanteID = 100",
                     {qlonglong(primeiro)}),
              1);
    // The participant and the value go; the terms stay for the next one.
    EXPECT_TRUE(f.cmbPessoa[3]->texto().isEmpty());
    EXPECT_TRUE(f.txtValorContrato->text().isEmpty());
    EXPECT_EQ(f.cmbPeriodicidade->texto(), "Mensal");
    EXPECT_EQ(f.txtParcelas->text(), "3");
    EXPECT_EQ(f.txtDataFinal->texto(), "30/03/2024");

    // The second by CPF.
    substituirTexto(f.txtPessoa[3], QStringLiteral("11144477735"));
    clicar(f.btnRaioPessoa[3]);
    EXPECT_EQ(f.cmbPessoa[3]->texto(), "Cliente de Minas");
    substituirTexto(f.txtValorContrato, QStringLiteral("600,00"));
    confirmarGravacao();
    clicar(f.btnGravarContrato);
    ASSERT_EQ(numero("SELECT COUNT(*) FROM Contrato WHERE ContratoGrupoID = 1"), 2);
    // The totals cover both contracts of the group: 1.000,00 + 600,00 = 1.600,00. The grid has
    // three rows because the heading counts as one.
    EXPECT_EQ(f.lblTotalParticipantes->text(), "2");
    EXPECT_EQ(f.lblValorContratos->text(), "1.600,00");
    ASSERT_EQ(f.grdContrato->linhas(), 3);
    EXPECT_EQ(f.grdContrato->textoMatriz(1, 2), "Cliente de São Paulo");
    EXPECT_EQ(f.grdContrato->textoMatriz(2, 2), "Cliente de Minas");
    EXPECT_EQ(f.grdContrato->textoMatriz(2, 3), "600,00");

    // The group loaded again shows what was stored, the empty observation as its full stop.
    f.SSTab1->definirAbaAtual(frmContG::kDadosGerais);
    f.txtNumero->setText(QStringLiteral("1"));
    clicar(f.bntRaioNumero);
    EXPECT_EQ(f.txtObservacao->text(), ".");
    EXPECT_EQ(f.cmbLocal->texto(), "Sala 3 - Goiânia");
    EXPECT_EQ(f.txtHoraInicial->text(), "19:00");
    // One ticked day and one that was never ticked are checked, so a loading that ticked all the
    // boxes would fail too.
    EXPECT_TRUE(f.chkDia[4]->isChecked());
    EXPECT_FALSE(f.chkDia[1]->isChecked());
    EXPECT_EQ(f.txtCodigoPessoa[0]->text(), "C100");
    EXPECT_EQ(f.lblTotalParticipantes->text(), "2");

    // A contract clicked in the grid, its preview and summary; then deleted with its rows.
    f.SSTab1->definirAbaAtual(frmContG::kContratos);
    clicarCelula(f.grdContrato, 2, 1);
    ASSERT_TRUE(f.btnExcluirContrato->isEnabled());
    // The id is kept before the deletion, so that the queries afterwards can look for what is left
    // of this contract.
    const long segundo = f.contrato();
    EXPECT_EQ(f.cmbPessoa[3]->texto(), "Cliente de Minas");
    EXPECT_EQ(f.txtValorContrato->text(), "600,00");
    EXPECT_EQ(f.cmbTipoPagamento->texto(), "Boleto Bancário");
    // The heading and three instalments. 600,00 / 3 divides evenly, so the last one is 200,00 with
    // no cent to take up.
    ASSERT_EQ(f.grdPagamento->linhas(), 4);
    EXPECT_EQ(f.grdPagamento->textoMatriz(3, 2), "11/03/2011");
    EXPECT_EQ(f.grdPagamento->textoMatriz(3, 3), "200,00");
    EXPECT_EQ(f.lblResumoCliente->text(), "Cliente de Minas");
    EXPECT_EQ(f.lblResumoResponsavel->text(), "Vendedor Antônio");
    EXPECT_EQ(f.lblResumoTotalAtividade->text(), "1");
    confirmarExclusao();
    clicar(f.btnExcluirContrato);
    // The contract's activity and its preview instalments must go with it, while the other
    // contract stays in the grid and in the total.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Contrato WHERE ContratoID = ?", {qlonglong(segundo)}), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ContratoAtividade WHERE ContratoID = ?", {qlonglong(segundo)}), 0);
    EXPECT_EQ(previa(segundo), "");
    EXPECT_EQ(f.lblTotalParticipantes->text(), "1");
    EXPECT_EQ(f.grdContrato->linhas(), 2);

    // The last contract is deleted before the group. Each of the two deletions asks its own
    // question, so each has its confirmation queued just before the click.
    clicarCelula(f.grdContrato, 1, 1);
    confirmarExclusao();
    clicar(f.btnExcluirContrato);
    f.SSTab1->definirAbaAtual(frmContG::kDadosGerais);
    confirmarExclusao();
    clicar(f.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ContratoGrupo"), 0);
    EXPECT_TRUE(f.txtNumero->text().isEmpty());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
}

TEST_F(TelaGruposContrato, SemDiasSemHorarioNumeroInexistenteEGrupoFechado)
{
    auto& f = abrir();
    preencherGrupo(f);
    // Undoes the days and times set by preencherGrupo(), so that the group is saved without a
    // schedule.
    for (QCheckBox* c : f.chkDia) c->setChecked(false);
    f.txtHoraInicial->definirTexto(QString());
    f.txtHoraFinal->definirTexto(QString());
    f.txtObservacao->setText(QStringLiteral("  Turma de São Paulo  "));
    // The negative cost is tried first; it must stop the save without a question and without a
    // row.
    f.txtValorCusto->setText(QStringLiteral("-80,00"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.textoRodape().trimmed(), "O campo \"Vr. Custo\" não pode ser negativo.");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ContratoGrupo"), 0);
    f.txtValorCusto->setText(QStringLiteral("80,00"));
    confirmarGravacao();
    clicar(f.btnGravar);
    // COALESCE is needed because a NULL time would make the joined text NULL. With no day ticked
    // the days are stored as 0 and the times as NULL, not as empty text. The observation loses its
    // outer spaces.
    EXPECT_EQ(texto("SELECT DiaSemana || '|' || COALESCE(HoraInicial, 'nulo') || '|' || COALESCE(HoraFinal, 'nulo') "
                    "|| '|' || Observacao FROM ContratoGrupo"),
              "0|nulo|nulo|Turma de São Paulo");

    // "Todos os dias" ticks the seven days; with a day ticked the times are required.
    clicar(f.chkDia[0]);
    for (size_t i = 1; i < 8; ++i) EXPECT_TRUE(f.chkDia[i]->isChecked()) << i;
    clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT DiaSemana FROM ContratoGrupo"), 0) << "refused without a time";
    f.txtHoraInicial->definirTexto(QStringLiteral("08:00"));
    f.txtHoraFinal->definirTexto(QStringLiteral("12:00"));
    confirmarGravacao();
    clicar(f.btnGravar);
    // The digits of the seven ticked boxes are joined in order into one number.
    EXPECT_EQ(numero("SELECT DiaSemana FROM ContratoGrupo"), 1234567);

    f.txtNumero->setText(QStringLiteral("42"));
    clicar(f.bntRaioNumero);
    EXPECT_EQ(janela.textoRodape().trimmed(), "O Contrato número 42 não existe no Banco de Dados.");
    // The number that was not found stays in its box for the user to correct, but no group is
    // loaded: grupo() is back to 0 and the buttons that need a group are off.
    EXPECT_EQ(f.txtNumero->text(), "42");
    EXPECT_EQ(f.grupo(), 0);
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_FALSE(f.btnGravarContrato->isEnabled());

    // An approved group is read-only from its next loading on.
    executar("UPDATE ContratoGrupo SET SituacaoID = 8");
    f.txtNumero->setText(QStringLiteral("1"));
    clicar(f.bntRaioNumero);
    EXPECT_EQ(f.cmbSituacao->texto(), "Aprovado");
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_FALSE(f.btnGravarContrato->isEnabled());
}

} // namespace
