#include "transactions/tests/apoio_teste.h"

#include "common/execucao.h"
#include "transactions/fixture/venda_composta.h"
#include "transactions/natureza.h"

using namespace transacoes;
using transacoes::teste::naturezaVenda;
using transacoes::teste::TesteTransacoes;

namespace {

const QString kErroBancoNatureza = QStringLiteral("Informe o seguinte erro para a Vantorel: ");

class Naturezas : public TesteTransacoes {
protected:
    QVariant coluna(long id, const char* c)
    {
        return valor(QStringLiteral("SELECT %1 FROM Natureza WHERE NaturezaID = ?").arg(QLatin1String(c)),
                     {qlonglong(id)});
    }
    long gravar(Natureza n)
    {
        EXPECT_TRUE(gravarNatureza(n, 1).ok);
        return n.naturezaID;
    }
    long frenteCaixa(long id) { return coluna(id, "FrenteCaixa").toLongLong(); }
};

TEST_F(Naturezas, TodasAsColunasComoAJanelaAsGravaEVoltamNaLeitura)
{
    sql(QStringLiteral("INSERT INTO Historico (HistoricoID, Descricao, UnidadeOperacionalID) VALUES (4, "
                       "'Devolução São Paulo', 7)"));
    janela.unidade = -2;
    Natureza n;
    n.codigo = QStringLiteral(" 1.202 ");
    n.descricao = QStringLiteral("Devolução de venda d'água em Goiânia");
    n.abreviacao = QStringLiteral("Devolução");
    n.classificacao = QStringLiteral("Retorno de mercadoria vendida");
    n.tipoNatureza = kNaturezaDevolucaoVendas;
    n.sensoID = kSensoEntrada;
    n.planoContaID = teste::kContaCompras;
    n.historicoID = 4;
    n.tributacaoPISID = 50;
    n.tributacaoCOFINSID = 50;
    n.tributacaoIPIID = 0; // "I00" is a code of its own, not Null
    n.tributacaoIPIEnqID = 2;
    n.descontoBasePIS = 10.125;
    n.descontoBaseCOFINS = 2.675;
    n.pisAliquota = 1.65;
    n.cofinsAliquota = 7.6;
    n.snAliquotaTotal = 4;
    n.snAliquotaICMS = 1.25;
    n.influenciaEstoque = false;
    n.frenteCaixa = true;
    n.controleEstoqueTerceiro = true;
    n.controleIndTerceiro = true;
    n.naoCalcularIcmsSt = true;
    n.areaLivreComercio = true;
    n.leiTransparenciaFiscal = true;
    n.icmsIsento = true;
    n.ipiIsento = true;
    n.gerarFCI = false;
    const long id = gravar(n);
    ASSERT_EQ(id, 1);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Gravação efetuada com êxito."));

    const struct {
        const char* coluna;
        QVariant esperado;
    } colunas[] = {
        {"UnidadeOperacionalID", -2},
        {"Codigo", QStringLiteral("1.202")},
        {"Descricao", QStringLiteral("Devolução de venda d'água em Goiânia")},
        {"TipoNatureza", 8},
        {"SensoID", 1},
        {"PlanoContaID", 2},
        {"HistoricoID", 4},
        {"TributacaoIPIID", 0},
        {"TributacaoIPIEnqId", 2},
        {"DescontoBasePIS", 10.13},
        {"DescontoBaseCOFINS", 2.68},
        {"InfluenciaEstoque", 0},
        {"FrenteCaixa", 1},
        {"ControleEstoqueTerceiro", 1},
        {"ControleIndTerceiro", 1},
        {"CalculaIcmsST", 0},
        {"AreaLivreComercio", 1},
        {"LeiTransparenciaFiscal", 1},
        {"TributacaoSemICMS", 2},
        {"TributacaoSemIPI", 2},
        {"GerarFCI", 2},
    };
    for (const auto& c : colunas) EXPECT_EQ(coluna(id, c.coluna).toString(), c.esperado.toString()) << c.coluna;

    const auto lida = lerNatureza(id);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->codigo, QStringLiteral("1.202"));
    EXPECT_EQ(lida->descricao, n.descricao);
    EXPECT_EQ(lida->abreviacao, n.abreviacao);
    EXPECT_EQ(lida->classificacao, n.classificacao);
    EXPECT_EQ(lida->tipoNatureza, kNaturezaDevolucaoVendas);
    EXPECT_EQ(lida->sensoID, kSensoEntrada);
    EXPECT_EQ(lida->planoContaID, std::optional<long>(2));
    EXPECT_EQ(lida->historicoID, std::optional<long>(4));
    EXPECT_EQ(lida->tributacaoPISID, std::optional<long>(50));
    EXPECT_EQ(lida->tributacaoCOFINSID, std::optional<long>(50));
    EXPECT_EQ(lida->tributacaoIPIID, std::optional<long>(0));
    EXPECT_EQ(lida->tributacaoIPIEnqID, std::optional<long>(2));
    EXPECT_DOUBLE_EQ(lida->descontoBasePIS, 10.13);
    EXPECT_DOUBLE_EQ(lida->descontoBaseCOFINS, 2.68);
    EXPECT_DOUBLE_EQ(lida->pisAliquota, 1.65);
    EXPECT_DOUBLE_EQ(lida->cofinsAliquota, 7.6);
    EXPECT_DOUBLE_EQ(lida->snAliquotaTotal, 4);
    EXPECT_DOUBLE_EQ(lida->snAliquotaICMS, 1.25);
    EXPECT_FALSE(lida->influenciaEstoque);
    EXPECT_TRUE(lida->frenteCaixa);
    EXPECT_TRUE(lida->controleEstoqueTerceiro);
    EXPECT_TRUE(lida->controleIndTerceiro);
    EXPECT_TRUE(lida->naoCalcularIcmsSt);
    EXPECT_TRUE(lida->areaLivreComercio);
    EXPECT_TRUE(lida->leiTransparenciaFiscal);
    EXPECT_TRUE(lida->icmsIsento);
    EXPECT_TRUE(lida->ipiIsento);
    EXPECT_FALSE(lida->gerarFCI);

    // Changed back to the defaults, through the update.
    Natureza padrao = teste::naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda"));
    padrao.naturezaID = id;
    ASSERT_EQ(gravar(padrao), id);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Natureza")), 1);
    const auto depois = lerNatureza(id);
    ASSERT_TRUE(depois);
    EXPECT_EQ(coluna(id, "UnidadeOperacionalID").toInt(), -2); // the unit of the insert stays
    EXPECT_EQ(coluna(id, "TipoNatureza").toInt(), 1);
    EXPECT_EQ(coluna(id, "CalculaIcmsST").toInt(), 1);
    EXPECT_EQ(coluna(id, "GerarFCI").toInt(), 1);
    EXPECT_EQ(coluna(id, "TributacaoSemICMS").toInt(), 3);
    EXPECT_EQ(coluna(id, "TributacaoSemIPI").toInt(), 3);
    EXPECT_FALSE(coluna(id, "HistoricoID").isValid());
    EXPECT_FALSE(depois->historicoID);
    EXPECT_TRUE(depois->influenciaEstoque);
}

TEST_F(Naturezas, EscolhasDaJanelaEOQueCadaColunaGuarda)
{
    // Kinds: the six options write themselves, anything else is "Devoluções de Vendas".
    const struct {
        int escolhido, gravado;
    } tipos[] = {{1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {0, 8}, {3, 8}};
    for (const auto& t : tipos) EXPECT_EQ(valorTipoNatureza(t.escolhido), t.gravado) << t.escolhido;

    // Flags read back from what older rows may hold: Null computes no ICMS-ST and
    // generates no FCI; a kind of 3 or none reaches the screen as it is.
    const struct {
        const char* valores;
        bool naoCalcularIcmsSt;
        bool gerarFCI;
        int tipo;
        bool icmsIsento;
    } linhas[] = {
        {"Null, Null, Null, Null", true, false, 0, false},
        {"1, 1, 3, 2", false, true, 3, true},
        {"0, 2, 6, 3", true, false, 6, false},
    };
    long id = 10;
    for (const auto& l : linhas) {
        sql(QStringLiteral("INSERT INTO Natureza (UnidadeOperacionalID, NaturezaID, Codigo, CalculaIcmsST, GerarFCI, "
                           "TipoNatureza, TributacaoSemICMS) VALUES (7, ?, ?, %1)")
                .arg(QLatin1String(l.valores)),
            {qlonglong(id), QString::number(id)});
        const auto n = lerNatureza(id);
        ASSERT_TRUE(n) << l.valores;
        EXPECT_EQ(n->naoCalcularIcmsSt, l.naoCalcularIcmsSt) << l.valores;
        EXPECT_EQ(n->gerarFCI, l.gerarFCI) << l.valores;
        EXPECT_EQ(n->tipoNatureza, l.tipo) << l.valores;
        EXPECT_EQ(n->icmsIsento, l.icmsIsento) << l.valores;
        EXPECT_FALSE(n->tributacaoIPIID) << l.valores;
        ++id;
    }
    EXPECT_FALSE(lerNatureza(99));
}

TEST_F(Naturezas, RegrasDoSentidoDoLancamento)
{
    EXPECT_EQ(tiposNaturezaDoSenso(kSensoEntrada), (QList<int>{5, 6, 8}));
    EXPECT_EQ(tiposNaturezaDoSenso(kSensoSaida), (QList<int>{1, 2, 4, 7}));
    EXPECT_EQ(tiposNaturezaDoSenso(kSensoFiscal), (QList<int>{1, 2, 4, 5, 6, 7, 8}));
    EXPECT_EQ(tipoNaturezaPadrao(kSensoEntrada), 5);
    EXPECT_EQ(tipoNaturezaPadrao(kSensoSaida), 1);
    EXPECT_EQ(tipoNaturezaPadrao(kSensoFiscal), 5);

    const struct {
        int senso, tipo, lista;
    } contas[] = {{2, 1, 1}, {2, 4, 3}, {2, 7, 1}, {1, 5, 2}, {1, 6, 3}, {3, 6, 3}, {3, 1, 2}};
    for (const auto& c : contas) EXPECT_EQ(sensoPlanoContaLista(c.senso, c.tipo), c.lista) << c.senso << "/" << c.tipo;
    EXPECT_EQ(sensoPlanoContaEscolha(kSensoSaida), 1);
    EXPECT_EQ(sensoPlanoContaEscolha(kSensoEntrada), 2);
    EXPECT_EQ(sensoPlanoContaEscolha(kSensoFiscal), 3);
}

TEST_F(Naturezas, CodigoRepetidoEmQualquerUnidadeMasNaoOProprio)
{
    janela.unidade = -2;
    const long outra = gravar(naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda de Goiânia")));
    janela.unidade = 7;
    EXPECT_TRUE(codigoNaturezaDuplicado(QStringLiteral(" 5.102 "), 0));
    EXPECT_TRUE(codigoNaturezaDuplicado(QStringLiteral("5.102"), outra + 1));
    EXPECT_FALSE(codigoNaturezaDuplicado(QStringLiteral("5.102"), outra));
    EXPECT_FALSE(codigoNaturezaDuplicado(QStringLiteral("5.101"), 0));

    // The save itself refuses the code, new or changed, whatever a window checked before.
    Natureza nova = naturezaVenda(QStringLiteral("5.102 "), QStringLiteral("Venda de São Paulo"));
    const comum::Resultado r = gravarNatureza(nova, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Registro já existe no banco de dados central."));
    EXPECT_EQ(nova.naturezaID, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Natureza WHERE Descricao = 'Venda de São Paulo'")).toInt(), 0);
    Natureza propria = naturezaVenda(QStringLiteral("5.101"), QStringLiteral("Venda de São Paulo"));
    const long id = gravar(propria);
    propria = *lerNatureza(id);
    propria.codigo = QStringLiteral("5.102");
    EXPECT_FALSE(gravarNatureza(propria, 1).ok);
    EXPECT_EQ(coluna(id, "Codigo").toString(), QStringLiteral("5.101"));
    propria.codigo = QStringLiteral("5.101");
    propria.abreviacao = QStringLiteral("Venda SP");
    EXPECT_TRUE(gravarNatureza(propria, 1).ok); // its own code is no repetition
}

TEST_F(Naturezas, SoANaturezaDoFrenteDeCaixaTiraAMarcaDasOutras)
{
    Natureza a = naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda balcão"));
    a.frenteCaixa = true;
    const long idA = gravar(a);

    // A nature saved with the box clear leaves the counter-sale nature alone.
    auto& passos = gravarPassos();
    const long idB = gravar(naturezaVenda(QStringLiteral("5.405"), QStringLiteral("Venda com ST")));
    EXPECT_EQ(passos.passos.size(), 3);
    EXPECT_EQ(passos.passos.value(0), QStringLiteral("BEGIN"));
    EXPECT_TRUE(passos.passos.value(1).startsWith(QLatin1String("INSERT INTO Natureza")));
    EXPECT_EQ(passos.passos.value(2), QStringLiteral("COMMIT"));
    EXPECT_EQ(frenteCaixa(idA), 1);
    EXPECT_EQ(frenteCaixa(idB), 0);

    // Ticked on B: the flag moves to B inside the same transaction.
    passos.passos.clear();
    Natureza b = *lerNatureza(idB);
    b.frenteCaixa = true;
    gravar(b);
    ASSERT_EQ(passos.passos.size(), 4);
    EXPECT_EQ(passos.passos.value(0), QStringLiteral("BEGIN"));
    EXPECT_EQ(passos.passos.value(1), QStringLiteral("UPDATE Natureza SET FrenteCaixa = 0"));
    EXPECT_TRUE(passos.passos.value(2).startsWith(QLatin1String("UPDATE Natureza SET TipoNatureza = ?")));
    EXPECT_EQ(passos.passos.value(3), QStringLiteral("COMMIT"));
    EXPECT_EQ(frenteCaixa(idA), 0);
    EXPECT_EQ(frenteCaixa(idB), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Natureza WHERE FrenteCaixa = 1")), 1);
}

TEST_F(Naturezas, FalhaDepoisDeTirarAMarcaNaoDeixaNenhumaNaturezaSemFrenteDeCaixa)
{
    Natureza a = naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda balcão"));
    a.frenteCaixa = true;
    const long idA = gravar(a);

    // The new counter-sale nature names an account the chart does not have.
    Natureza b = naturezaVenda(QStringLiteral("5.405"), QStringLiteral("Venda com ST"));
    b.frenteCaixa = true;
    b.planoContaID = 999;
    auto& passos = gravarPassos();
    roteiro().esperarMensagemContendo(kErroBancoNatureza);
    const comum::Resultado r = gravarNatureza(b, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(passos.passos.first(), QStringLiteral("BEGIN"));
    EXPECT_EQ(passos.passos.value(1), QStringLiteral("UPDATE Natureza SET FrenteCaixa = 0"));
    EXPECT_EQ(passos.passos.last(), QStringLiteral("ROLLBACK"));
    EXPECT_EQ(b.naturezaID, 0);
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro na gravação do registro."));
    EXPECT_EQ(frenteCaixa(idA), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Natureza")), 1);
}

TEST_F(Naturezas, GrupoSemPermissaoNaoGravaNemExclui)
{
    Natureza n = naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda"));
    n.frenteCaixa = true;
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    EXPECT_FALSE(gravarNatureza(n, 0).ok);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Natureza")), 0);

    const long id = gravar(naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda")));
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    EXPECT_EQ(excluirNatureza(id, 0), kSqlErro);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Natureza")), 1);
}

TEST_F(Naturezas, NaturezaUsadaPorUmaTransacaoNaoSaiDoCadastro)
{
    const long usada = gravar(naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda")));
    const long livre = gravar(naturezaVenda(QStringLiteral("5.405"), QStringLiteral("Venda com ST")));
    ASSERT_GT(teste::comporVenda({.natureza = usada, .condicao = 0}).transacaoId, 0);

    roteiro().esperarMensagemContendo(kErroBancoNatureza);
    EXPECT_EQ(excluirNatureza(usada, 1), kSqlErro);
    EXPECT_TRUE(lerNatureza(usada));

    EXPECT_EQ(excluirNatureza(livre, 1), kSqlExecutado);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Exclusão efetuada com êxito."));
    EXPECT_FALSE(lerNatureza(livre));
}

} // namespace
