// The contract settings of a unit, the object types, the installment dialog's save, the
// objects' effect on the preview and the contract lookups.
#include "common/execucao.h"
#include "contracts/historico_contratos.h"
#include "contracts/objetos_contrato.h"
#include "contracts/parcelas_contrato.h"
#include "contracts/tests/contratos_teste.h"
#include "contracts/tipos_objeto.h"

namespace contratos {
namespace {

using namespace teste;

class CadastrosContrato : public TesteContratos {};

TEST_F(CadastrosContrato, ConfiguracaoPorUnidadeEInsercaoConcorrente)
{
    // No row exists for unit 7 yet, because the fixture writes one just when a test calls
    // configurar. The read gives an empty optional, and the rule lookup has to treat that as "not
    // required".
    EXPECT_FALSE(lerConfiguracaoContrato(7));
    EXPECT_FALSE(mfVerificaObrigatoriedade(QStringLiteral("txtDataInstalacao"), 7)) << "no row: nothing required";
    ConfiguracaoContrato c;
    c.grupoTrabalho = kGrupoObjetos;
    c.obrigarDataInstalacao = true;
    c.obrigarSistema = true;
    ASSERT_TRUE(gravarConfiguracaoGeral(c, -2, 1).ok); // a branch: its own id is the key
    // The title, the rounding and the work-hours flag are set after the general save, so finding
    // them in the read below proves that gravarConfiguracaoModelo stored them. The two saves cover
    // different columns of the one row keyed by the unit.
    c.titulo = QStringLiteral("Contrato de Comodato – Goiânia");
    c.arredondarProporcao = true;
    c.obrigarJornadaTrabalho = true;
    ASSERT_TRUE(gravarConfiguracaoModelo(c, -2, 1).ok);
    const std::optional<ConfiguracaoContrato> lida = lerConfiguracaoContrato(-2);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->grupoTrabalho, kGrupoObjetos);
    EXPECT_EQ(lida->titulo, "Contrato de Comodato – Goiânia");
    // Field names of the screens paired with the answer the stored row must give. The single
    // work-hours flag answers for the Saturday box and for the Sunday and holiday box alike. Flags
    // left at their default answer false, and so does a name the lookup does not know.
    const struct {
        const char* nome;
        bool esperado;
    } flags[] = {{"txtDataInstalacao", true},
                 {"txtSistema", true},
                 {"ArredondaValor", true},
                 {"txtJornadaSabado", true},
                 {"txtJornadaDomingoFeriado", true},
                 {"txtNotaFiscalComodato", false},
                 {"txtValorPropocional", false},
                 {"FraDiaSemana", false},
                 {"outroNome", false}};
    for (const auto& f : flags)
        EXPECT_EQ(mfVerificaObrigatoriedade(QString::fromUtf8(f.nome), -2), f.esperado) << f.nome;

    // Back to activities: the object flags go, the title and the contract flags stay.
    ConfiguracaoContrato atividades;
    // This struct has an empty title and a false rounding flag. If the general save wrote the
    // whole row, the expected "0|0|title|1" would lose its last two parts, so the save must leave
    // the columns of the model save alone.
    ASSERT_TRUE(gravarConfiguracaoGeral(atividades, -2, 1).ok);
    EXPECT_EQ(texto("SELECT GrupoTrabalho || '|' || ObrigarDataInstalacao || '|' || Titulo || '|' || "
                    "ArredondarProporcao FROM ConfiguracaoContrato WHERE ConfiguracaoContratoID = -2"),
              "0|0|Contrato de Comodato – Goiânia|1");

    // Another workstation configures the head office between the check and the insert: one
    // attempt, reported, and that station's row stays.
    auto& gravada = gravarPassos();
    // The hook runs just before the save's own INSERT reaches the database, which is the moment
    // after its existence check. The rival row goes in through the real connection, so it is not
    // among the recorded steps and does not disturb the count of attempts below.
    gravada.antes = [](const QString& s, db::Conexao& real) {
        if (s.startsWith(QLatin1String("INSERT INTO ConfiguracaoContrato")))
            real.executar(QStringLiteral("INSERT INTO ConfiguracaoContrato (ConfiguracaoContratoID, GrupoTrabalho) "
                                         "VALUES (7, 1)"));
    };
    // The insert meets a key that is already taken. The failure has to come back as the "already
    // configured" message and not as a general write error.
    const comum::Resultado r = gravarConfiguracaoGeral(atividades, 7, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kConfiguracaoJaGravada);
    EXPECT_EQ(gravada.passos.filter(QStringLiteral("INSERT INTO ConfiguracaoContrato")).size(), 1);
    // The save would have stored group 0 and the rival stored 1, so reading 1 shows that the
    // refused save did not fall back to an update.
    EXPECT_EQ(numero("SELECT GrupoTrabalho FROM ConfiguracaoContrato WHERE ConfiguracaoContratoID = 7"), 1);
}

TEST_F(CadastrosContrato, TiposDeObjetoNomesESequencia)
{
    // Four names go into the first of the twelve slots. A gap after a filled name is a sequence
    // error, as in "Série", blank, "Modelo". An empty first slot gives the "required" message even
    // when a later slot is filled, so that check takes precedence over the sequence one.
    const struct {
        std::array<const char*, 4> nomes;
        QString esperado;
    } casos[] = {
        {{"Série", "", "Modelo", ""}, kCaracteristicasForaDeSequencia},
        {{"", "Modelo", "", ""}, kCaracteristicasObrigatorias},
        {{"", "", "", ""}, kCaracteristicasObrigatorias},
        {{"Série", "Modelo", "Voltagem", ""}, QString()},
    };
    for (const auto& c : casos) {
        std::array<QString, 12> campos;
        for (size_t i = 0; i < c.nomes.size(); ++i) campos[i] = QString::fromUtf8(c.nomes[i]);
        EXPECT_EQ(mfConsistirCaracteristicas(campos), c.esperado) << c.nomes[0] << "," << c.nomes[1];
    }
    // With all twelve slots filled there is no empty slot to end the list, which covers the upper
    // bound of the loop. The equal names also show that this check does not refuse repeated
    // characteristics.
    std::array<QString, 12> todos;
    todos.fill(QStringLiteral("Campo"));
    EXPECT_TRUE(mfConsistirCaracteristicas(todos).isEmpty());
    // Each word gets a capital and the rest goes to lower case, short words included: "de" becomes
    // "De".
    EXPECT_EQ(nomeProprio(QStringLiteral("nÚMERO de sÉRIE")), "Número De Série");

    TipoObjeto t;
    // The surrounding blanks must be gone from the stored text, since the duplicate check further
    // down compares with the trimmed name.
    t.descricao = QStringLiteral("  Bebedouro industrial ");
    t.campos[0] = QStringLiteral("Série");
    // Slot 1 stays empty on purpose. The writer stores a gap as it comes, with NULL in Campo02 and
    // not an empty string; the sequence rule belongs to mfConsistirCaracteristicas, which this
    // save does not stand in for.
    t.campos[2] = QStringLiteral("Voltagem");
    ASSERT_TRUE(gravarTipoObjeto(t, -2, 1).ok);
    EXPECT_EQ(texto("SELECT Descricao || '|' || Campo01 || '|' || COALESCE(Campo02, 'nulo') || '|' || Campo03 || '|' "
                    "|| COALESCE(UnidadeMedidaID, 'nulo') || '|' || UnidadeOperacionalID FROM TipoObjeto WHERE "
                    "TipoObjetoID = ?",
                    {qlonglong(t.id)}),
              "Bebedouro industrial|Série|nulo|Voltagem|nulo|-2");
    // This object has no id and so counts as a new type, while t received its id from the save.
    // The check leaves out the row with the object's own id, which is why the same name is a
    // repeat for one and not for the other.
    TipoObjeto outro;
    outro.descricao = QStringLiteral("Bebedouro industrial");
    EXPECT_TRUE(tipoObjetoRepetido(outro)) << "the same name in another unit";
    EXPECT_FALSE(tipoObjetoRepetido(t)) << "its own name";
    // The writer judges the name itself: a workstation past the screen's check stores no second one.
    const comum::Resultado repetido = gravarTipoObjeto(outro, 7, 1);
    EXPECT_EQ(repetido.mensagem, "Registro já existe no banco de dados central.");
    EXPECT_EQ(repetido.campo, "cmbDescricao");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TipoObjeto WHERE Descricao = 'Bebedouro industrial'"), 1);
    // t now carries an id, so this save changes its row, and its own name must not be taken for a
    // duplicate. The unit's text comes from the UnidadeMedida row the fixture inserted with id 1.
    t.unidadeMedidaId = 1;
    ASSERT_TRUE(gravarTipoObjeto(t, 7, 1).ok);
    EXPECT_EQ(lerTipoObjeto(t.id)->unidadeMedida, "Unidade");
}

TEST_F(CadastrosContrato, ParcelaEditadaNaoRepeteVencimentoDoMesmoContrato)
{
    configurar(kGrupoAtividades);
    Contrato a = contrato();
    ASSERT_TRUE(msInserir(a, kGrupoAtividades, 1).ok);
    // The second contract has an installment on 10/05/2024, a day the first one does not use. It
    // is there to show that due dates must differ within a contract and not across contracts.
    Contrato b = contrato();
    b.primeiraParcela = QDate(2024, 5, 10);
    ASSERT_TRUE(msInserir(b, kGrupoAtividades, 1).ok);
    QList<ParcelaContrato> pa = listarParcelasContrato(a.id);
    ParcelaContrato segunda = pa[1];
    // The installment of 29/02/2024 is moved onto 31/01/2024, the due date of the first one. The
    // refusal must name the date box so that the dialog can put the focus there.
    segunda.vencimento = pa[0].vencimento;
    const comum::Resultado r = alterarParcelaContrato(a.id, segunda, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Data/Vencimento já existe neste contrato.");
    EXPECT_EQ(r.campo, "txtDataVencimento");

    segunda.vencimento = QDate(2024, 5, 10); // the other contract's day
    segunda.valor = 400;
    segunda.banco = QStringLiteral("341");
    segunda.agencia = QStringLiteral("0912");
    segunda.cheque = QStringLiteral("000123");
    ASSERT_TRUE(alterarParcelaContrato(a.id, segunda, 1).ok);
    // The due date is unchanged here, so the repeat check finds this same installment on
    // 10/05/2024 and has to leave it out by its id.
    segunda.cheque = QStringLiteral("000124"); // only the cheque: its own day passes
    ASSERT_TRUE(alterarParcelaContrato(a.id, segunda, 1).ok);
    // The list is read again because a changed due date moves the row. With 31/01, 29/03 and 10/05
    // the edited installment goes from index 1 to index 2 and is numbered 3.
    pa = listarParcelasContrato(a.id);
    EXPECT_EQ(pa[2].id, segunda.id) << "numbered by due date";
    EXPECT_EQ(pa[2].numero, 3);
    EXPECT_EQ(pa[2].cheque, "000124");
    // The sum is 1066.67 and not the contract's 1000: editing one installment does not spread the
    // difference over the others.
    EXPECT_DOUBLE_EQ(somarParcelasContrato(a.id), 333.33 + 400 + 333.34);
}

TEST_F(CadastrosContrato, ObjetosFormamAsParcelasMensais)
{
    configurar(kGrupoObjetos);
    Contrato c = contrato();
    c.primeiraParcela = QDate(2024, 3, 31);
    // The contract has a value of 1000, yet in the objects group the preview comes from the
    // objects' monthly total. With no objects that total is zero and no installment is written.
    ASSERT_TRUE(msInserir(c, kGrupoObjetos, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaContratoParcela"), 0) << "no objects yet";
    ObjetoContrato o;
    o.tipoObjetoId = 1;
    o.servicoId = servico;
    o.campos[0] = QStringLiteral("SN-0001");
    o.valorUnitario = 150;
    o.quantidade = 2;
    o.percentualISS = 5;
    o.instalacao = QDate(2024, 3, 20);
    // The first month runs to 02/04/2024, 13 days after the installation on 20/03. With 150 x 2 =
    // 300 a month the share is 300 / 30 x 13 = 130.
    o.valorProporcional =
        mfCalculaValorProporcional(o.valorUnitario * o.quantidade, c.inicioVigencia, o.instalacao, false);
    // The totals derive from the unit value, the quantity and the rate: 150 x 2 = 300, and 5% of
    // that is 15. They have to be computed before the save, and again whenever one of those inputs
    // changes.
    calcularTotaisObjeto(o);
    auto& passos = gravarPassos().passos;
    ASSERT_TRUE(gravarObjeto(c, o, 1).ok);
    // The object and the rebuilt preview share one transaction. The old installments are deleted
    // before the new ones go in, so a failure in between cannot leave the object and the preview
    // in disagreement.
    EXPECT_EQ(resumirPassos(passos).join(" | ").toStdString(),
              "BEGIN | INSERT INTO ContratoObjeto | DELETE FROM PreviaContratoParcela | INSERT INTO "
              "PreviaContratoParcela | INSERT INTO PreviaContratoParcela | INSERT INTO PreviaContratoParcela | COMMIT");
    EXPECT_EQ(texto("SELECT ValorTotal || '|' || ValorISS || '|' || ValorProporcional || '|' || Campo01 || '|' || "
                    "COALESCE(Campo02, 'nulo') || '|' || COALESCE(DataDesinstalacao, 'nulo') FROM ContratoObjeto"),
              "300.0|15.0|130.0|SN-0001|nulo|nulo");
    // The inner select sorts by due date, so the joined text does not depend on storage order. The
    // proportional month is added to the first installment, 300 + 130 = 430, and the others carry
    // 300. After 30/04 the day stays at 30, although May has 31 days.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DataVencimento || '=' || ValorParcela, ' ') FROM (SELECT * FROM "
                    "PreviaContratoParcela ORDER BY DataVencimento)"),
              "2024-03-31=430.0 2024-04-30=300.0 2024-05-30=300.0");
    const QList<LinhaObjeto> grade = listarObjetos(c.id);
    ASSERT_EQ(grade.size(), 1);
    EXPECT_EQ(grade[0].tipo, "Purificador");
    EXPECT_EQ(grade[0].identificacao, "SN-0001");
    EXPECT_EQ(mfContarObjetos(c.id), 1);

    // The object's id was filled in by gravarObjeto. Removing the object must rebuild the preview
    // just as adding it did, here down to nothing.
    ASSERT_TRUE(excluirObjeto(c, o.id, 1).ok);
    EXPECT_DOUBLE_EQ(mfPegarContratoValorMensal(c.id), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaContratoParcela"), 0) << "the last object gone: no installments";
}

// An object's value and an edited installment become the contract's receivables: none below zero.
TEST_F(CadastrosContrato, ObjetoEParcelaNaoGravamValorNegativo)
{
    configurar(kGrupoObjetos);
    Contrato c = contrato();
    c.primeiraParcela = QDate(2024, 3, 31);
    ASSERT_TRUE(msInserir(c, kGrupoObjetos, 1).ok);
    ObjetoContrato base;
    base.tipoObjetoId = 1;
    base.servicoId = servico;
    base.campos[0] = QStringLiteral("SN-0001");
    base.valorUnitario = 150;
    base.quantidade = 2;
    // Both cases give the same total of -300, so a check on the total alone could not tell which
    // box to name. The unit value and the quantity must be judged one by one.
    const struct {
        double unitario, quantidade;
        const char *mensagem, *campo;
    } casos[] = {
        {-150, 2, "O campo \"Vlr Unitário\" não pode ser negativo.", "txtValorServico"},
        {150, -2, "O campo \"Quantidade\" não pode ser negativo.", "txtQuantidadeServico"},
    };
    for (const auto& caso : casos) {
        ObjetoContrato o = base;
        o.valorUnitario = caso.unitario;
        o.quantidade = caso.quantidade;
        calcularTotaisObjeto(o);
        const comum::Resultado r = gravarObjeto(c, o, 1);
        EXPECT_FALSE(r.ok) << caso.campo;
        EXPECT_EQ(r.mensagem, caso.mensagem);
        EXPECT_EQ(r.campo, caso.campo);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM ContratoObjeto"), 0) << caso.campo;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaContratoParcela"), 0) << caso.campo;
    }

    // The valid object gives 3 installments of 300 with no proportional part, 900 in all. If the
    // -300 edit below were stored, the sum would fall to 300.
    ObjetoContrato o = base;
    calcularTotaisObjeto(o);
    ASSERT_TRUE(gravarObjeto(c, o, 1).ok);
    ParcelaContrato p = listarParcelasContrato(c.id)[0];
    p.valor = -300;
    const comum::Resultado r = alterarParcelaContrato(c.id, p, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "O campo \"Valor Parcela\" não pode ser negativo.");
    EXPECT_EQ(r.campo, "txtValorParcela");
    EXPECT_DOUBLE_EQ(somarParcelasContrato(c.id), 900);
}

TEST_F(CadastrosContrato, HistoricoDoPeriodoDaUnidade)
{
    configurar(kGrupoAtividades);
    // The contracts take the ids 1 to 4 in this order. The first two lie on the limits of the
    // period queried below, the third one day before it, and the fourth is moved to another unit.
    const struct {
        QDate data;
        long unidade;
    } contratos[] = {{{2024, 3, 5}, 7}, {{2024, 3, 20}, 7}, {{2024, 3, 4}, 7}, {{2024, 3, 10}, -2}};
    for (const auto& k : contratos) {
        Contrato c = contrato();
        c.dataContrato = k.data;
        ASSERT_TRUE(msInserir(c, kGrupoAtividades, 1).ok);
        // msInserir stores the contract under unit 7, so the unit is changed directly in the
        // table.
        sql("UPDATE Contrato SET UnidadeOperacionalID = ? WHERE ContratoID = ?",
            {qlonglong(k.unidade), qlonglong(c.id)});
    }
    const auto ids = [](const QList<LinhaHistorico>& l) {
        QStringList r;
        for (const LinhaHistorico& h : l) r << QString::number(h.id);
        return r.join(QLatin1Char(' ')).toStdString();
    };
    // Both limits are part of the period: 05/03 and 20/03 are found and 04/03 is not. The newest
    // contract comes first, hence "2 1".
    EXPECT_EQ(ids(listarHistoricoContratos({QDate(2024, 3, 5), QDate(2024, 3, 20), 0}, 7)), "2 1");
    // Empty dates and a zero client leave the filter open, but the unit still applies, so contract
    // 4 does not appear.
    EXPECT_EQ(ids(listarHistoricoContratos({}, 7)), "2 1 3");
    // A period that ends before it starts yields an empty list and no error.
    EXPECT_EQ(ids(listarHistoricoContratos({QDate(2024, 3, 21), QDate(2024, 3, 20), 0}, 7)), "");
    EXPECT_EQ(ids(listarHistoricoContratos({{}, {}, kClienteMG}, 7)), "");
    const QList<LinhaHistorico> l = listarHistoricoContratos({{}, {}, kCliente}, 7);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].pessoa, "Cliente de São Paulo");
    EXPECT_EQ(l[0].vendedor, "Vendedor Antônio");
    EXPECT_DOUBLE_EQ(l[0].valor, 1000);
}

} // namespace
} // namespace contratos
