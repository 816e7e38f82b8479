// The NF-e data a transaction keeps for its NF-e: import declarations with their
// additions, complementary data, referenced documents; and the supplier side:
// product links and the supplier's XML read as outside XML.
#include "common/globais.h"
#include "nfe_gerenciador/complementos_nfe.h"
#include "nfe_gerenciador/entrada_xml_nfe.h"
#include "nfe_gerenciador/importacao_nfe.h"
#include "nfe_gerenciador/relacionamento_nfe.h"
#include "nfe_gerenciador/tests/base_nfe.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace nfegerenciador;
using namespace nfegerenciador::teste;

namespace {

// Gives each test transaction 800 of unit 7, with klCliente as its party, and builders for the
// records that hang from it. The builders return unsaved structures; a test changes what matters
// to it and then saves.
class DadosTransacaoNFe : public BaseNFe {
protected:
    // The base set-up comes first, because the steps below use its connection and window. The
    // customer is inserted before the sale that names it.
    void SetUp() override
    {
        BaseNFe::SetUp();
        janela.unidade = 7;
        prepararUnidade(conexao(), 7, QStringLiteral("11222333000181"));
        inserirCliente(conexao(), klCliente, QStringLiteral("Exportadora Córdoba S.A."), {});
        inserirVenda(conexao(), 800, 7, QDate(2024, 6, 3), 1000);
        // inserirVenda fixes type 1 and senso 2, so the row is turned into type 5 and senso 1
        // afterwards; its other columns stay as the sale left them.
        executar(QStringLiteral("UPDATE Transacao SET TipoTransacaoID = 5, SensoID = 1 WHERE TransacaoID = 800"));
    }
    // The id is left unset, and mfGravarDeclaracao fills it in on the structure it is given. Tests
    // compare some of these fixed values later, among them 125.4 and the two dates.
    DeclaracaoImportacao declaracao(const QString& numero, long item)
    {
        DeclaracaoImportacao d;
        d.transacaoId = 800;
        d.transacaoProdutoId = item;
        d.numeroDI = numero;
        d.dataRegistro = QDate(2024, 5, 20);
        d.codigoExportador = QStringLiteral("4455");
        d.estadoId = 1;
        d.dataAduaneiro = QDate(2024, 5, 28);
        d.localAduaneiro = QStringLiteral("Porto de Santos");
        d.tpViaTransp = 1;
        d.vAFRMM = 125.4;
        return d;
    }
    // The declaration must have been saved, since its id links the addition to it.
    AdicaoImportacao adicao(long declaracao, const QString& numero, double desconto = 0)
    {
        AdicaoImportacao a;
        a.declaracaoId = declaracao;
        a.numeroAdicao = numero;
        a.valorDesconto = desconto;
        a.codigoFabricante = QStringLiteral("7788");
        return a;
    }
    // Uses EXPECT_TRUE because ASSERT_TRUE does not compile in a function that returns a value.
    // The file is flushed and closed when f goes out of scope, before the caller opens the
    // returned path. Writing the same name again replaces the content.
    QString gravarArquivo(const QString& nome, const QByteArray& conteudo)
    {
        QFile f(pasta() + u'/' + nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }
};

} // namespace

// Follows two declarations of the same item through saving, reading, listing, updating and
// deleting, to show that neither disturbs the other's rows.
TEST_F(DadosTransacaoNFe, DuasDeclaracoesComAdicoesIdaEVolta)
{
    DeclaracaoImportacao a = declaracao(QStringLiteral("2401234567"), 1);
    DeclaracaoImportacao b = declaracao(QStringLiteral("2401234568"), 1);
    // Fills the third-party fields that the first declaration leaves unset, so reading it back
    // covers them too.
    b.tpIntermedio = 2;
    b.cnpj = QStringLiteral("33.000.167/0001-01");
    b.estadoIdTerceiro = 1;
    b.tpViaTransp = 7;
    b.vAFRMM = 0;
    ASSERT_TRUE(mfGravarDeclaracao(a).ok);
    ASSERT_TRUE(mfGravarDeclaracao(b).ok);
    // Both saves must have written a new id into their structure; the additions below are linked
    // by it.
    ASSERT_GT(a.id, 0);
    ASSERT_NE(a.id, b.id);
    // Number 10 is there to tell text order from numeric order.
    for (const char* n : {"1", "2", "10"}) {
        AdicaoImportacao x = adicao(a.id, QLatin1String(n), 15.5);
        ASSERT_TRUE(mfGravarAdicao(x).ok) << n;
    }
    // The same number in another declaration is its own.
    AdicaoImportacao y = adicao(b.id, QStringLiteral("1"));
    ASSERT_TRUE(mfGravarAdicao(y).ok);

    const std::optional<DeclaracaoImportacao> lida = mfLerDeclaracao(b.id);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->numeroDI, QStringLiteral("2401234568"));
    // The CNPJ comes back with the punctuation it was saved with.
    EXPECT_EQ(lida->cnpj, QStringLiteral("33.000.167/0001-01"));
    EXPECT_EQ(lida->estadoIdTerceiro, 1);
    EXPECT_EQ(lida->tpIntermedio, 2);
    EXPECT_EQ(lida->dataAduaneiro, QDate(2024, 5, 28));
    EXPECT_DOUBLE_EQ(mfLerDeclaracao(a.id)->vAFRMM, 125.4);
    // declaracao() sets neither of these columns, so the save itself supplies the unit and the
    // operation type.
    EXPECT_EQ(texto(QStringLiteral("SELECT UnidadeOperacionalID || '/' || TipoOperacao FROM TransacaoExterior WHERE "
                                   "TransacaoExteriorID = ?"),
                    {qlonglong(a.id)}),
              QStringLiteral("7/1"));
    // Listed in the text order of the stored numbers.
    QStringList numeros;
    for (const AdicaoImportacao& x : mfListarAdicoes(a.id)) numeros << x.numeroAdicao;
    // Compared as text, "10" comes before "2" because its first character is smaller.
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("2")}));
    EXPECT_EQ(mfContarDeclaracoes(800, 1), 2);
    // The filter accepts part of a number: 24012345 is common to both declarations, while the full
    // number below leaves one.
    EXPECT_EQ(mfListarDeclaracoes(800, QStringLiteral("24012345")).size(), 2);
    // The label joins the number and the registration date, 20 May, not the customs date of 28
    // May. With an empty list value(0) gives an empty pair, so the check fails instead of reading
    // out of range.
    EXPECT_EQ(mfListarDeclaracoes(800, QStringLiteral("2401234568")).value(0).second,
              QStringLiteral("2401234568 - 20/05/2024"));

    // An update keeps its row.
    a.localAduaneiro = QStringLiteral("Aeroporto de Viracopos");
    // The structure still holds the id from its first save, which makes this an update; the count
    // below would be 3 had it inserted a row.
    ASSERT_TRUE(mfGravarDeclaracao(a).ok);
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM TransacaoExterior")), QStringLiteral("2"));

    // Deleting a declaration takes its additions along, and the other stays whole.
    ASSERT_TRUE(mfExcluirDeclaracao(a.id).ok);
    // Four additions were saved, three under a and one under b, so the one left is b's.
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM TransacaoExteriorAdicoes")), QStringLiteral("1"));
    EXPECT_EQ(mfContarDeclaracoes(800, 1), 1);
}

// Covers the two limits on a declaration's additions: a number cannot repeat within it, and their
// count stops at kMaximoAdicoes.
TEST_F(DadosTransacaoNFe, NumeroDaAdicaoUnicoNaDeclaracao)
{
    DeclaracaoImportacao d = declaracao(QStringLiteral("2401234567"), 1);
    ASSERT_TRUE(mfGravarDeclaracao(d).ok);
    AdicaoImportacao primeira = adicao(d.id, QStringLiteral("1"));
    ASSERT_TRUE(mfGravarAdicao(primeira).ok);
    // Has no id yet, so it counts as a new addition and collides with the first.
    AdicaoImportacao repetida = adicao(d.id, QStringLiteral("1"));
    const comum::Resultado r = mfGravarAdicao(repetida);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Registro já existe no banco de dados central."));
    // The result also names the input at fault, next to the message.
    EXPECT_EQ(r.campo, QStringLiteral("txtNumeroAdicao"));
    // Saving the one on screen again updates it.
    primeira.valorDesconto = 9.9;
    // Here primeira carries its own id, so its number must not be taken for a duplicate of itself.
    ASSERT_TRUE(mfGravarAdicao(primeira).ok);
    // One text checks both facts: a single row remains, and it holds the new discount.
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) || '/' || ValorDesconto FROM TransacaoExteriorAdicoes")),
              QStringLiteral("1/9.9"));
    // The NF-e holds 100 additions of a declaration: a 101st is refused, not dropped unseen.
    for (int i = 2; i <= kMaximoAdicoes; ++i) {
        AdicaoImportacao x = adicao(d.id, QString::number(i));
        ASSERT_TRUE(mfGravarAdicao(x).ok);
    }
    // The number is new, so the refusal comes from the count and not from a duplicate.
    AdicaoImportacao excesso = adicao(d.id, QStringLiteral("101"));
    EXPECT_FALSE(mfGravarAdicao(excesso).ok);
    EXPECT_EQ(mfListarAdicoes(d.id).size(), kMaximoAdicoes);
}

// Purpose 4 is refused for operation 1 and accepted for 4 and 6, while purpose 3 passes for
// operation 1. The saved values are then read back, before and after an invoice exists.
TEST_F(DadosTransacaoNFe, ComplementosFinalidadeDevolucaoSoEmOutrasOperacoes)
{
    struct Caso {
        const char* nome;
        long finalidade;
        int operacao;
        bool aceito;
    } casos[] = {{"devolução numa venda", 4, 1, false},
                 {"devolução em outras saídas", 4, 4, true},
                 {"devolução em outras entradas", 4, 6, true},
                 {"ajuste numa venda", 3, 1, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The operation is an argument: transaction 800 keeps type 5 through the loop, yet the
        // outcome changes with the value passed. The three numbers between are payment, attendance
        // and indIEDest, as the reads below show.
        const comum::Resultado r = mfGravarComplementos(800, c.finalidade, 1, 2, 9, c.operacao);
        EXPECT_EQ(r.ok, c.aceito) << r.mensagem.toStdString();
        if (!c.aceito) {
            EXPECT_EQ(r.mensagem,
                      QStringLiteral("Transação com Finalidade de Devolução ou Remessa, deverá ser realizada no "
                                     "modulo de Outras Saídas/Entrada"));
        }
    }
    const ComplementosNFe c = mfLerComplementos(800);
    // The last case saved purpose 3, replacing the 4 of the cases before it.
    EXPECT_EQ(c.finalidade, 3);
    EXPECT_EQ(c.pagamento, 1);
    EXPECT_EQ(c.atendimento, 2);
    EXPECT_EQ(c.indIEDest, 9);
    EXPECT_FALSE(c.temNota);
    // An attendance of 0 shows the company's.
    executar(QStringLiteral("UPDATE Configuracao SET TipoAtendimentoId = 1"));
    executar(QStringLiteral("UPDATE Transacao SET TipoAtendimentoId = 0 WHERE TransacaoID = 800"));
    EXPECT_EQ(mfLerComplementos(800).atendimento, 1);
    // A purpose without a value is refused, although the operation and the other arguments are
    // valid.
    EXPECT_FALSE(mfGravarComplementos(800, kSemValor, 1, 1, 9, 1).ok);
    // The invoice is inserted after the first read, so temNota goes from false to true on the same
    // transaction.
    inserirNota(conexao(), 800, 7, QStringLiteral("000321"), QString(44, u'3'), 19);
    const ComplementosNFe n = mfLerComplementos(800);
    EXPECT_TRUE(n.temNota);
    EXPECT_EQ(n.situacaoId, 19);
    EXPECT_EQ(n.numeroNota, QStringLiteral("000321"));
}

// Refuses malformed keys first, then saves, updates and deletes valid ones.
TEST_F(DadosTransacaoNFe, ReferenciasSoChavesDe44Digitos)
{
    // The last digit checks the other 43: weighted from the right by 2 to 9 in turn they sum to
    // 358, which leaves 6 over 11, and 11 - 6 gives 5. A final 7 therefore fails although the key
    // has 44 digits.
    const QString chave = QStringLiteral("35240511222333000181550010000003211000003215");
    // Too short, too long, a letter, and a wrong check digit.
    for (const QString& ruim : {chave.left(43), chave + u'1', chave.left(43) + u'A', chave.left(43) + u'7'}) {
        Referencia r{0, 1, ruim};
        const comum::Resultado g = mfGravarReferencia(800, r);
        EXPECT_FALSE(g.ok);
        EXPECT_EQ(g.mensagem, QStringLiteral("O código de acesso da NF-e esta invalido."));
    }
    // Two references with the same key are both accepted: unlike addition numbers, a key may
    // repeat within a transaction.
    Referencia a{0, 1, chave}, b{0, 1, chave};
    ASSERT_TRUE(mfGravarReferencia(800, a).ok);
    ASSERT_TRUE(mfGravarReferencia(800, b).ok);
    EXPECT_EQ(mfListarReferencias(800).size(), 2);
    const long id = a.id;
    // Also a valid key: its weighted sum is 363, a multiple of 11, for which the check digit is 0.
    a.chave = QStringLiteral("35240511222333000181550010000003221000003220");
    ASSERT_TRUE(mfGravarReferencia(800, a).ok);
    // An update must leave the id as it was; the deletion below relies on it.
    EXPECT_EQ(a.id, id);
    EXPECT_EQ(mfListarReferencias(800).first().chave, a.chave);
    ASSERT_TRUE(mfExcluirReferencia(a.id).ok);
    ASSERT_TRUE(mfExcluirReferencia(b.id).ok);
    EXPECT_TRUE(mfListarReferencias(800).isEmpty());
}

// Saves product links under changing tax regimes and checks three rules together: which links
// count as duplicates, how the supplier's code is stored, and when the credit columns are forced.
TEST_F(DadosTransacaoNFe, RelacionamentoUnicoNasQuatroChavesECreditosPeloRegime)
{
    // The customer doubles as the supplier here, and receives class 4 before the supplier lookup
    // below.
    executar(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 4)"),
             {qlonglong(klCliente)});
    executar(
        QStringLiteral("INSERT INTO Produto (ProdutoID, Codigo, Descricao, UnidadeOperacionalID, CentroCustoID) VALUES "
                       "(1, 'CAFE', 'Café torrado', 7, 1)"));
    executar(
        QStringLiteral("INSERT INTO Natureza (NaturezaID, Codigo, Descricao, SensoID, UnidadeOperacionalID) VALUES "
                       "(901, '5102', 'Venda', 2, 7), (902, '6102', 'Venda interestadual', 2, 7), (903, '1102', "
                       "'Compra para comercialização', 1, 7)"));
    EXPECT_EQ(mfFornecedorPorCpfCnpj(QStringLiteral("33000167000101"))->first, klCliente);
    EXPECT_EQ(mfProdutoPorCodigo(QStringLiteral("CAFE"))->second, QStringLiteral("Café torrado"));
    EXPECT_EQ(mfNaturezaPorCodigo(QStringLiteral("1102"), 1)->first, 903);
    // The direction is part of the search: 1102 was inserted with SensoID 1, so asking for 2 finds
    // nothing.
    EXPECT_FALSE(mfNaturezaPorCodigo(QStringLiteral("1102"), 2).has_value());

    struct Caso {
        const char* nome;
        long regime;
        long natureza;
        QString codigo;
        bool aceito;
        bool forcado; // both credit columns true whatever was ticked
    } casos[] = {
        {"regime normal, o primeiro", 3, 901, QStringLiteral("abc-1"), true, false},
        {"a mesma chave em minúsculas e maiúsculas", 3, 901, QStringLiteral("ABC-1"), false, false},
        {"só a natureza muda", 3, 902, QStringLiteral("ABC-1"), true, false},
        {"Simples Nacional", 1, 901, QStringLiteral("XYZ-9"), true, true},
    };
    // The cases build on each other: the second is refused because of the row the first one saved,
    // so their order matters.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The regime has to be stored before the save, which is expected to force both credit
        // columns under regime 1.
        executar(QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = ?"), {qlonglong(c.regime)});
        EXPECT_EQ(mfCreditosEditaveis(), c.regime == 3);
        // The two credit flags are left at their defaults, so a true value read back for the
        // Simples Nacional case was set by the save.
        Relacionamento r;
        r.pessoaId = klCliente;
        r.produtoId = 1;
        r.produtoFornecedor = c.codigo;
        r.naturezaFornecedorId = c.natureza;
        r.naturezaEntradaId = 903;
        const comum::Resultado g = mfGravarRelacionamento(r);
        EXPECT_EQ(g.ok, c.aceito) << g.mensagem.toStdString();
        if (!c.aceito) {
            EXPECT_EQ(g.mensagem, QStringLiteral("Relacionamento já existe no banco de dados."));
            // A refused link has nothing stored to read back.
            continue;
        }
        const std::optional<Relacionamento> lido = mfLerRelacionamento(r.id);
        ASSERT_TRUE(lido.has_value());
        // The code is stored in capitals: abc-1 becomes ABC-1, which is why the second case
        // collides with the first.
        EXPECT_EQ(lido->produtoFornecedor, c.codigo.toUpper());
        EXPECT_EQ(lido->naoCreditarICMS, c.forcado);
        EXPECT_EQ(lido->naoCreditarIPI, c.forcado);
        EXPECT_EQ(lido->fornecedor, QStringLiteral("Exportadora Córdoba S.A."));
    }
    const QList<LinhaRelacionamento> linhas = mfListarRelacionamentos();
    // Three of the four cases were accepted. The second row is the link with nature 902, and its
    // cfop is that nature's code, 6102.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[1].cfop, QStringLiteral("6102"));
    EXPECT_EQ(mfListarRelacionamentos(klCliente).size(), 3);
    EXPECT_TRUE(mfListarRelacionamentos(999).isEmpty());
}

// The ICMS situations a link offers are the company's kind: the CSOSN rows (101 and up) within
// the Simples Nacional, the CST rows over its sublimit and under the normal regime; none unset.
TEST_F(DadosTransacaoNFe, SituacoesDoICMSPeloRegimeDaEmpresa)
{
    for (const auto& [regime, csosn] : {std::pair{1, true}, std::pair{2, false}, std::pair{3, false}}) {
        SCOPED_TRACE(regime);
        executar(QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = ?"), {regime});
        const QList<QPair<long, QString>> lista = mfListaTributacao(QStringLiteral("SituacaoTributaria"));
        // Without a minimum size the loop below would pass on an empty list.
        ASSERT_GT(lista.size(), 5);
        // One comparison covers both directions: for regime 1 an id of 100 or less fails, and for
        // regimes 2 and 3 an id above 100 fails.
        for (const auto& [id, descricao] : lista) EXPECT_EQ(id > 100, csosn) << id << " " << descricao.toStdString();
    }
    executar(QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = NULL"));
    EXPECT_TRUE(mfListaTributacao(QStringLiteral("SituacaoTributaria")).isEmpty());
}

// Reads a supplier's XML into the texts of the form's labels, then repeats it with another date
// layout and with files that must be rejected.
TEST_F(DadosTransacaoNFe, XmlDoFornecedorPreencheOsRotulos)
{
    // Written with vBC as 1234.5 and vProd as 1234.50, so amounts with one and with two decimals
    // both occur.
    const QByteArray nfe =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
            "versao=\"2.00\">"
            "<NFe><infNFe Id=\"NFe35120411222333000181550010000001231000001230\" "
            "versao=\"2.00\"><ide><dEmi>2012-04-10</dEmi>"
            "<dSaiEnt>2012-04-11</dSaiEnt></ide><emit><CNPJ>11222333000181</CNPJ><xNome>Torrefação São João "
            "Ltda</xNome>"
            "<xFant>Café São João</xFant><enderEmit><xLgr>Rua Goiânia</xLgr><nro>120</nro><xBairro>Centro</xBairro>"
            "<cMun>3550308</cMun><xMun>São "
            "Paulo</xMun><UF>SP</UF><CEP>01310200</CEP><cPais>1058</cPais><xPais>Brasil</xPais>"
            "<fone>1132851234</fone></enderEmit><IE>110042490114</IE><CRT>2</CRT></emit><total><ICMSTot><vBC>1234.5</"
            "vBC>"
            "<vICMS>222.21</vICMS><vBCST>0.00</vBCST><vST>0.00</vST><vProd>1234.50</vProd><vFrete>0.00</vFrete>"
            "<vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vPIS>8.02</vPIS><vCOFINS>37.04</"
            "vCOFINS>"
            "<vOutro>0.00</vOutro><vNF>1234.50</vNF></ICMSTot></total></infNFe></NFe></nfeProc>")
            .toUtf8();
    const XmlEntrada x = mfLerXmlEntrada(gravarArquivo(QStringLiteral("fornecedor.xml"), nfe));
    EXPECT_TRUE(x.erro.isEmpty()) << x.erro.toStdString();
    // Values are reformatted for display: 2012-04-10 becomes 10/04/2012, 1234.5 becomes 1.234,50,
    // and the phone 1132851234 splits into 11 and 32851234. The sample has no IM element, so panIM
    // is empty.
    const std::pair<const char*, const char*> esperados[] = {{"pandEmi", "10/04/2012"},
                                                             {"pandSaiEnt", "11/04/2012"},
                                                             {"panCNPJ", "11222333000181"},
                                                             {"panxNome", "Torrefação São João Ltda"},
                                                             {"panxMun", "São Paulo"},
                                                             {"panDD", "11"},
                                                             {"panfone", "32851234"},
                                                             {"panCRT", "2"},
                                                             {"panRegime",
                                                              "Simples Nacional, excesso sublimite de receita bruta;"},
                                                             {"panvBC", "1.234,50"},
                                                             {"panvICMS", "222,21"},
                                                             {"panvNF", "1.234,50"},
                                                             {"panIM", ""}};
    for (const auto& [rotulo, valor] : esperados)
        EXPECT_EQ(x.valor(QLatin1String(rotulo)), QString::fromUtf8(valor)) << rotulo;

    // The 3.10 layout dates its NF-e with dhEmi: both date labels stay empty.
    QByteArray v310 = nfe;
    // The text replaced must match the sample byte for byte. If it no longer did, the old dates
    // would remain and the two checks below would fail. The version attributes stay at 2.00.
    v310.replace("<dEmi>2012-04-10</dEmi><dSaiEnt>2012-04-11</dSaiEnt>", "<dhEmi>2024-05-10T10:00:00-03:00</dhEmi>");
    const XmlEntrada y = mfLerXmlEntrada(gravarArquivo(QStringLiteral("v310.xml"), v310));
    EXPECT_EQ(y.valor(QStringLiteral("pandEmi")), QString());
    EXPECT_EQ(y.valor(QStringLiteral("pandSaiEnt")), QString());

    // Outside XML: a DTD with an entity, a file past the bound, a broken file: nothing shown, the reason given.
    const QByteArray entidade = "<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                "<nfeProc><emit><xNome>&x;</xNome></emit></nfeProc>";
    // The name alone takes 11 MiB, 11,534,336 bytes. The XML is well formed, so its size is the
    // reason for refusal.
    const QByteArray grande =
        "<nfeProc><emit><xNome>" + QByteArray(11 * 1024 * 1024, 'a') + "</xNome></emit></nfeProc>";
    // The last sample ends before its elements are closed. The three share a file name, since
    // writing replaces the previous content.
    for (const QByteArray& ruim : {entidade, grande, QByteArray("<nfeProc><emit>")}) {
        const XmlEntrada z = mfLerXmlEntrada(gravarArquivo(QStringLiteral("ruim.xml"), ruim));
        EXPECT_FALSE(z.erro.isEmpty());
        // An error comes with no values at all, not with those read before the fault.
        EXPECT_TRUE(z.valores.isEmpty());
    }
    // A path that does not exist is reported through erro as well, not by an exception.
    EXPECT_FALSE(mfLerXmlEntrada(pasta() + QStringLiteral("/nenhum.xml")).erro.isEmpty());
}
