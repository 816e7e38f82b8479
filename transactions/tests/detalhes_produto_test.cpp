// The fiscal detail of an item line: every column saved comes back as it was written, the
// rules of what does not apply, the window's checks and recalculations, and a save that
// writes only with the transaction form's permission.
#include "transactions/cabecalho_venda.h"
#include "transactions/detalhes_produto.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

// Gives each test a saved line to work on and a fully filled set of details to write over it. The
// tests then change a few fields or rules and look at what reached the columns of
// TransacaoProduto.
class Detalhes : public TesteVenda {
protected:
    // Saves a sale and one line of three kParafuso through the same calls the form's other tests
    // use, and returns the line's id. With natureza 0 the nature set by the helpers stays.
    long linhaGravada(long natureza = 0)
    {
        Venda v = venda(1);
        if (natureza) v.cabecalho().naturezaId = natureza;
        EXPECT_TRUE(msInserir(v).ok);
        linha(v, kParafuso, 3);
        // The line carries a nature of its own besides the header's. It is set after linha() has
        // filled the line and before the save, so that the saved taxes follow it.
        if (natureza) v.linha.naturezaId = natureza;
        EXPECT_TRUE(msInserirProduto(v).ok);
        return v.linha.transacaoProdutoId;
    }
    // Every editable value different from the others, under a deferral and a relief.
    static DetalhesProduto preenchido(long linha)
    {
        DetalhesProduto d;
        d.transacaoProdutoId = linha;
        d.origemId = 3;
        // Situation 51 is the one under which the deferral values below are kept. With origin 3 it
        // gives the code 351.
        d.situacaoId = 51;
        d.situacaoICMS = codigoSituacaoTributaria(3, 51);
        d.modalidadeBaseICMSId = 2;
        d.margem = 1.1, d.baseICMSST = 1.2, d.valorICMSST = 1.3;
        d.icmsOperacao = 2.1, d.percentualDiferimento = 2.2, d.icmsDiferido = 2.3, d.icmsDevido = 2.4;
        // The relieved value goes with its reason: with reason 0 the save stores both as null,
        // even if a value is still filled in.
        d.motivoDesoneracao = 7, d.icmsDesonerado = 2.5;
        d.difal.base = 3.1, d.difal.aliquotaFCP = 3.2, d.difal.aliquotaInterna = 3.3;
        d.difal.aliquotaInterestadual = 3.4, d.difal.percentualPartilha = 3.5;
        d.difal.valorFCP = 3.6, d.difal.valorDestino = 3.7, d.difal.valorOrigem = 3.8;
        d.cest = QStringLiteral("01.003.00");
        d.tributacaoIPIId = 50, d.tributacaoIPIEnqId = 126, d.ipiCodigoEnquadramento = QStringLiteral("999");
        // These two are stored only when the rules passed to the save have devolucaoIPI on;
        // otherwise their columns become null.
        d.percMercDevolucao = 4.1, d.valorIPIDevolucao = 4.2;
        d.tributacaoPISId = 2, d.tributacaoCOFINSId = 3;
        d.pisBase = 5.1, d.pisAliquota = 5.2, d.pisValor = 5.3, d.pisBaseST = 5.4, d.pisAliquotaST = 5.5,
        d.pisValorST = 5.6;
        d.cofinsBase = 6.1, d.cofinsAliquota = 6.2, d.cofinsValor = 6.3, d.cofinsBaseST = 6.4, d.cofinsAliquotaST = 6.5;
        d.cofinsValorST = 6.6;
        d.snBase = 7.1, d.snAliquota = 7.2, d.snValor = 7.3, d.snAliquotaICMS = 7.4, d.snValorICMS = 7.5;
        d.frete = 8.1, d.seguro = 8.2, d.desconto = 8.3, d.icmsZFM = 8.4, d.outrasDespesas = 8.5;
        d.iiBase = 9.1, d.iiDespAduaneiras = 9.2, d.iiIOF = 9.3, d.iiValor = 9.4;
        d.nDraw = QStringLiteral("DRAW-1"), d.nRE = QStringLiteral("RE-1"), d.qExport = 9.5;
        // Eleven groups of four digits, as a mask shows them. The save drops the points and stores
        // the 44 digits.
        d.chNFe = QStringLiteral("3524.0311.2223.3300.0181.5500.1000.0000.1510.0000.0011");
        // The FCI data fit this line because origin 3 is one of the three origins, with 5 and 8,
        // for which origemComFCI holds.
        d.fciNumero = QStringLiteral("B01F70AF-10BF-4B1F-848C-65FF57F616FE");
        d.fciData = QDate(2024, 2, 10), d.fciHora = QStringLiteral("10:20:30"), d.fciPercentual = 45.5;
        d.aliquotaImpostos = 10.1, d.valorImpostos = 10.2;
        d.pedidoCompra = QStringLiteral("PC-Goiânia"), d.itemPedido = QStringLiteral("12");
        return d;
    }
    // Rules for saving the filled details as a return, set by hand so that the save does not
    // depend on what regrasDetalhes would read from the database.
    RegrasDetalhes todas() const
    {
        RegrasDetalhes r;
        r.devolucaoIPI = true;
        return r;
    }
};

TEST_F(Detalhes, CadaColunaVoltaComoFoiGravada)
{
    const long linha = linhaGravada();
    // Purpose 4 is a return in the NF-e, which is why regrasDetalhes turns devolucaoIPI on at the
    // end of this test. The update needs no WHERE because the sale just saved is the only
    // transaction.
    sql("UPDATE Transacao SET NFeFinalidade = 4");
    const DetalhesProduto d = preenchido(linha);
    ASSERT_TRUE(msAlterarDetalhes(d, todas(), 1).ok);
    EXPECT_EQ(janela.rodape, " Gravação efetuada com êxito.");
    const std::optional<DetalhesProduto> l = msMontarDadosComplementares(linha);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->situacaoICMS, "351");
    EXPECT_EQ(l->origemId, 3);
    EXPECT_EQ(l->situacaoId, 51);
    // Pairs each number read back with the one written, under a name that tells which column
    // failed. As the written values differ from each other, two columns exchanged in the save or
    // in the load would not go unnoticed.
    const struct {
        const char* campo;
        double lido, escrito;
    } numeros[] = {{"mvaST", l->margem, d.margem},
                   {"baseST", l->baseICMSST, d.baseICMSST},
                   {"icmsST", l->valorICMSST, d.valorICMSST},
                   {"icmsOperacao", l->icmsOperacao, d.icmsOperacao},
                   {"pDif", l->percentualDiferimento, d.percentualDiferimento},
                   {"icmsDiferido", l->icmsDiferido, d.icmsDiferido},
                   {"icmsDevido", l->icmsDevido, d.icmsDevido},
                   {"icmsDesonerado", l->icmsDesonerado, d.icmsDesonerado},
                   {"vBCUFDest", l->difal.base, d.difal.base},
                   {"pFCPUFDest", l->difal.aliquotaFCP, d.difal.aliquotaFCP},
                   {"pICMSUFDest", l->difal.aliquotaInterna, d.difal.aliquotaInterna},
                   {"pICMSInter", l->difal.aliquotaInterestadual, d.difal.aliquotaInterestadual},
                   {"pICMSInterPart", l->difal.percentualPartilha, d.difal.percentualPartilha},
                   {"vFCPUFDest", l->difal.valorFCP, d.difal.valorFCP},
                   {"vICMSUFDest", l->difal.valorDestino, d.difal.valorDestino},
                   {"vICMSUFRemet", l->difal.valorOrigem, d.difal.valorOrigem},
                   {"percMercDevolucao", l->percMercDevolucao, d.percMercDevolucao},
                   {"valorIPIDevolucao", l->valorIPIDevolucao, d.valorIPIDevolucao},
                   {"pisBase", l->pisBase, d.pisBase},
                   {"pisAliquota", l->pisAliquota, d.pisAliquota},
                   {"pisValor", l->pisValor, d.pisValor},
                   {"pisBaseST", l->pisBaseST, d.pisBaseST},
                   {"pisAliquotaST", l->pisAliquotaST, d.pisAliquotaST},
                   {"pisValorST", l->pisValorST, d.pisValorST},
                   {"cofinsBase", l->cofinsBase, d.cofinsBase},
                   {"cofinsAliquota", l->cofinsAliquota, d.cofinsAliquota},
                   {"cofinsValor", l->cofinsValor, d.cofinsValor},
                   {"cofinsBaseST", l->cofinsBaseST, d.cofinsBaseST},
                   {"cofinsAliquotaST", l->cofinsAliquotaST, d.cofinsAliquotaST},
                   {"cofinsValorST", l->cofinsValorST, d.cofinsValorST},
                   {"snBase", l->snBase, d.snBase},
                   {"snAliquota", l->snAliquota, d.snAliquota},
                   {"snValor", l->snValor, d.snValor},
                   {"snAliquotaICMS", l->snAliquotaICMS, d.snAliquotaICMS},
                   {"snValorICMS", l->snValorICMS, d.snValorICMS},
                   {"frete", l->frete, d.frete},
                   {"seguro", l->seguro, d.seguro},
                   {"desconto", l->desconto, d.desconto},
                   {"icmsZFM", l->icmsZFM, d.icmsZFM},
                   {"outrasDespesas", l->outrasDespesas, d.outrasDespesas},
                   {"iiBase", l->iiBase.value_or(-1), *d.iiBase},
                   {"iiDespAduaneiras", l->iiDespAduaneiras.value_or(-1), *d.iiDespAduaneiras},
                   {"iiIOF", l->iiIOF.value_or(-1), *d.iiIOF},
                   {"iiValor", l->iiValor.value_or(-1), *d.iiValor},
                   {"qExport", l->qExport.value_or(-1), *d.qExport},
                   {"fciPercentual", l->fciPercentual.value_or(-1), *d.fciPercentual},
                   {"aliquotaImpostos", l->aliquotaImpostos.value_or(-1), *d.aliquotaImpostos},
                   {"valorImpostos", l->valorImpostos.value_or(-1), *d.valorImpostos}};
    // An optional value that came back empty was replaced by -1 in the table. No written value is
    // negative, so a column left null fails here instead of passing as zero.
    for (const auto& n : numeros) EXPECT_DOUBLE_EQ(n.lido, n.escrito) << n.campo;
    const struct {
        const char* campo;
        long lido, escrito;
    } ids[] = {{"modalidade", l->modalidadeBaseICMSId, 2},
               {"motivo", l->motivoDesoneracao, 7},
               {"ipi", l->tributacaoIPIId, 50},
               {"enquadramento", l->tributacaoIPIEnqId, 126},
               {"pis", l->tributacaoPISId, 2},
               {"cofins", l->tributacaoCOFINSId, 3}};
    for (const auto& i : ids) EXPECT_EQ(i.lido, i.escrito) << i.campo;
    EXPECT_EQ(l->cest, "0100300"); // the digits, without the mask's points
    EXPECT_EQ(l->ipiCodigoEnquadramento, "999");
    EXPECT_EQ(l->nDraw, "DRAW-1");
    EXPECT_EQ(l->nRE, "RE-1");
    EXPECT_EQ(l->chNFe, "35240311222333000181550010000000151000000011");
    EXPECT_EQ(l->fciNumero, d.fciNumero);
    EXPECT_EQ(l->fciData, QDate(2024, 2, 10));
    EXPECT_EQ(l->fciHora, "10:20:30");
    EXPECT_EQ(l->pedidoCompra, "PC-Goiânia");
    EXPECT_EQ(l->itemPedido, "12");
    // The details written held only the ids, not the descriptions. This text and the next one are
    // therefore looked up when the line is loaded, from origin 3 and base type 2.
    EXPECT_TRUE(l->descricaoOrigem.startsWith(QStringLiteral("Nacional, mercadoria")))
        << l->descricaoOrigem.toStdString();
    EXPECT_EQ(l->descricaoModalidade, "M1 - Pauta (Valor)");
    EXPECT_TRUE(regrasDetalhes(*l).fci);
    EXPECT_TRUE(regrasDetalhes(*l).devolucaoIPI);
}

// The line's save and the tax details write the IPI framing, DIFAL, CEST and FCI data through
// one writer: what the sale wrote comes back from the details unchanged, and a CEST the
// register holds with its mask's points is stored as the seven digits the NF-e takes.
TEST_F(Detalhes, DadosFiscaisDaLinhaTemUmSoEscritor)
{
    // The product gets its CEST through its fiscal classification, here with the mask's points, so
    // the seven digits found later show that the line's save removed them.
    sql("INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, CodigoCEST, UnidadeOperacionalID) "
        "VALUES (1, '73181500', '01.003.00', 7)");
    sql("UPDATE Produto SET ClassificacaoFiscalID = 1 WHERE ProdutoID = ?", {qlonglong(kParafuso)});
    // Reception and verification have different dates and times on purpose. The line must take the
    // verification ones, and the 6 January expected below would be the 5th if the wrong pair were
    // read.
    sql("INSERT INTO FCIFormulario (FCIFormularioID, FCIDataRecepcao, FCIHoraRecepcao, FCIDataVerif, FCIHoraVerif) "
        "VALUES (1, '2024-01-05', '09:15', '2024-01-06', '10:00:00')");
    // The percentage has three decimals so that rounding is seen: 45.678 is stored on the line as
    // 45.68.
    sql("INSERT INTO FCIApuracao (FCIApuracaoID, FCIFormularioID, ProdutoID, FCINumeroControle, FCIPercentualAtual) "
        "VALUES (1, 1, ?, 'B01F70AF-10BF-4B1F-848C-65FF57F616FE', 45.678)",
        {qlonglong(kParafuso)});
    // Without an internal rate above the interstate one there would be no difference to share, and
    // the DIFAL columns would prove nothing.
    sql("UPDATE Estado SET PercentualICMSInterno = 18, PercentualFCP = 2 WHERE EstadoID = ?", {qlonglong(kMG)});
    Venda v = venda(1, kClienteMG);
    // Nature 6108 and a client in another state make the DIFAL apply. The line below gets the same
    // nature.
    v.cabecalho().naturezaId = naturezas["6108"];
    ASSERT_TRUE(msInserir(v).ok);
    linha(v, kParafuso, 3);
    v.linha.naturezaId = naturezas["6108"];
    ASSERT_TRUE(msInserirProduto(v).ok);
    const QVariantList linha{qlonglong(v.linha.transacaoProdutoId)};
    // quote() writes a null as the word NULL, while a plain || with a null would turn the whole
    // text null. It also keeps an empty text apart from a null, so the comparison at the end
    // catches a column that changes from one to the other.
    const QString fiscais = QStringLiteral(
        "SELECT quote(TributacaoIPIEnqID) || quote(IPICodigoEnquadramento) || quote(vBCUFDest) || quote(pFCPUFDest) "
        "|| quote(pICMSUFDest) || quote(pICMSInter) || quote(pICMSInterPart) || quote(vFCPUFDest) || "
        "quote(vICMSUFDest) || quote(vICMSUFRemet) || quote(CodigoCEST) || quote(FCINumeroControle) || "
        "quote(FCIDataVerif) || quote(FCIHoraVerif) || quote(FCIPercCI) FROM TransacaoProduto WHERE "
        "TransacaoProdutoID = ?");
    // Taken before the details are saved, as the reference for the last check of the test.
    const QString gravados = texto(fiscais, linha);
    EXPECT_EQ(texto("SELECT CodigoCEST || '|' || FCIPercCI FROM TransacaoProduto WHERE TransacaoProdutoID = ?", linha),
              "0100300|45.68");
    // Makes sure the DIFAL was really computed, since equal zeros or nulls before and after would
    // let the final comparison pass for nothing.
    EXPECT_GT(real("SELECT vICMSUFDest FROM TransacaoProduto WHERE TransacaoProdutoID = ?", linha), 0);
    // The line the save left holds the tax data it wrote.
    EXPECT_EQ(v.linha.fciNumero, "B01F70AF-10BF-4B1F-848C-65FF57F616FE");
    const double destino = v.linha.difal.valorDestino;
    EXPECT_DOUBLE_EQ(real("SELECT vICMSUFDest FROM TransacaoProduto WHERE TransacaoProdutoID = ?", linha), destino);

    std::optional<DetalhesProduto> d = msMontarDadosComplementares(v.linha.transacaoProdutoId);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->cest, "0100300");
    EXPECT_DOUBLE_EQ(d->difal.valorDestino, destino);
    EXPECT_EQ(d->fciData, QDate(2024, 1, 6));
    // The details are saved just as they were loaded, with the rules that follow from them. Any
    // difference in the text below would come from the load or the save, not from an edit.
    ASSERT_TRUE(msAlterarDetalhes(*d, regrasDetalhes(*d), 1).ok);
    EXPECT_EQ(texto(fiscais, linha), gravados);
}

TEST_F(Detalhes, OQueNaoSeAplicaGravaNuloOuZero)
{
    const long linha = linhaGravada();
    // Kept to show later that the save of the details leaves the line's own ICMS alone. The check
    // that it is above zero keeps that comparison from being one of two zeros.
    const double icms = real("SELECT ValorICMS FROM TransacaoProduto WHERE TransacaoProdutoID = ?", {qlonglong(linha)});
    ASSERT_GT(icms, 0);
    // Starts from the full set and changes only what decides whether a value applies. The deferral
    // amounts, the relieved value of 2.5 and the IPI return of 4.1 and 4.2 are still filled in, so
    // it is the save that must drop them.
    DetalhesProduto d = preenchido(linha);
    d.situacaoId = 0;
    d.situacaoICMS = codigoSituacaoTributaria(0, 0);
    d.motivoDesoneracao = 0;
    d.fciNumero.clear();
    d.fciData = QDate();
    d.fciHora.clear();
    d.itemPedido.clear();
    // Default rules have devolucaoIPI off, so the two return values are written as null.
    ASSERT_TRUE(msAlterarDetalhes(d, RegrasDetalhes{}, 1).ok); // not a return
    // The deferral columns become 0 while the others become null, shown as a dash by COALESCE,
    // without which one null would empty the whole text. The three FCI columns are joined with no
    // bar between them, hence the three dashes in a row.
    EXPECT_EQ(texto("SELECT ICMSSituacaoTributaria || '|' || vICMSOp || '|' || pDif || '|' || vICMSDif || '|' || "
                    "COALESCE(MotivoDesICMSID, '-') || '|' || COALESCE(ValorICMSDes, '-') || '|' || "
                    "COALESCE(PercMercDevolucao, '-') || '|' || COALESCE(ValorIPIDevolucao, '-') || '|' || "
                    "COALESCE(FCINumeroControle, '-') || COALESCE(FCIDataVerif, '-') || COALESCE(FCIHoraVerif, '-') || "
                    "'|' || COALESCE(NumeroItemCompra, '-') FROM TransacaoProduto WHERE TransacaoProdutoID = ?",
                    {qlonglong(linha)}),
              "000|0.0|0.0|0.0|-|-|-|-|---|-");
    EXPECT_DOUBLE_EQ(real("SELECT ValorICMS FROM TransacaoProduto WHERE TransacaoProdutoID = ?", {qlonglong(linha)}),
                     icms);
    // Loaded outside situation 51, the deferral boxes stay empty.
    const std::optional<DetalhesProduto> l = msMontarDadosComplementares(linha);
    ASSERT_TRUE(l);
    EXPECT_DOUBLE_EQ(l->icmsDevido, 0);
}

TEST_F(Detalhes, GravaComAPermissaoDaTransacao)
{
    const long linha = linhaGravada();
    const DetalhesProduto d = preenchido(linha);
    // The message must be announced before the save, because the save itself shows it. The result
    // carries a different, more general text.
    roteiro().esperarMensagem("Gravação de Registros não permitida para este Grupo de Usuários");
    // The last argument is the permission of the transaction form: 0 refuses the save, where the
    // other tests pass 1.
    const comum::Resultado r = msAlterarDetalhes(d, todas(), 0);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Erro na gravação do registro.");
    // The line still has the code from its first save; had the details been written, it would read
    // 351.
    EXPECT_EQ(texto("SELECT ICMSSituacaoTributaria FROM TransacaoProduto"), "000");
}

TEST_F(Detalhes, RegrasDasChecagens)
{
    // Both checks work on the text of the box and accept only listed values: 40, 60, 80 and 100
    // for the share, 4, 7 and 12 for the interstate rate. "12,00" is refused although it is the
    // same number as "12", and so is an empty box.
    const struct {
        const char* texto;
        bool partilha, interestadual;
    } casos[] = {{"40", true, false},  {"60", true, false},     {"80", true, false}, {"100", true, false},
                 {"50", false, false}, {"4", false, true},      {"7", false, true},  {"12", false, true},
                 {"18", false, false}, {"12,00", false, false}, {"", false, false}};
    for (const auto& c : casos) {
        EXPECT_EQ(partilhaDifalValida(QLatin1String(c.texto)), c.partilha) << c.texto;
        EXPECT_EQ(aliquotaInterestadualValida(QLatin1String(c.texto)), c.interestadual) << c.texto;
    }
    // The lower limit is left out and the upper one included: 0 defers nothing and is refused,
    // while 100 defers the whole tax.
    for (auto [percentual, valido] :
         {std::pair{0.0, false}, std::pair{0.01, true}, std::pair{100.0, true}, std::pair{100.01, false}})
        EXPECT_EQ(percentualDiferimentoValido(percentual), valido) << percentual;
    // The control number has the 8-4-4-4-12 form of a GUID. The second one lacks its last
    // character, 35 instead of 36, and is refused.
    EXPECT_TRUE(numeroFCIValido(QStringLiteral("B01F70AF-10BF-4B1F-848C-65FF57F616FE")));
    EXPECT_FALSE(numeroFCIValido(QStringLiteral("B01F70AF-10BF-4B1F-848C-65FF57F616F")));
    for (long origem = 0; origem <= 8; ++origem)
        EXPECT_EQ(origemComFCI(origem), origem == 3 || origem == 5 || origem == 8);
    // The code is the origin followed by the situation filled to two digits, so 0 and 0 give
    // "000". A situation of three digits is kept whole: 2 and 101 give "2101".
    EXPECT_EQ(codigoSituacaoTributaria(0, 0), "000");
    EXPECT_EQ(codigoSituacaoTributaria(2, 51), "251");
    EXPECT_EQ(codigoSituacaoTributaria(2, 101), "2101");
}

TEST_F(Detalhes, DiferimentoIcmsDaLinhaEDifal)
{
    // The deferred part is rounded to cents and the rest is due: 33.33 % of 36 is 11.9988, so 12
    // is deferred and 24 remains. Percentages outside the valid range, here 0 and 101, are not
    // calculated and leave both parts at 0.
    const struct {
        double percentual;
        bool calculado;
        double diferido, devido;
    } casos[] = {{100, true, 36, 0}, {33.33, true, 12, 24}, {0, false, 0, 0}, {101, false, 0, 0}};
    for (const auto& c : casos) {
        const Diferimento d = calcularDiferimento(36, c.percentual);
        EXPECT_EQ(d.calculado, c.calculado) << c.percentual;
        EXPECT_DOUBLE_EQ(d.diferido, c.diferido) << c.percentual;
        EXPECT_DOUBLE_EQ(d.devido, c.devido) << c.percentual;
    }
    bool zero = false;
    EXPECT_DOUBLE_EQ(icmsDaLinha(kCliente, kParafuso, kSP, 200, zero), 36); // 18% in São Paulo
    EXPECT_FALSE(zero);
    EXPECT_DOUBLE_EQ(icmsDaLinha(0, kParafuso, kSP, 200, zero), 0); // no party: no warning
    EXPECT_FALSE(zero);
    // With the state's rate at 0 and a known party, the result is 0 and the flag goes up. That
    // tells a missing rate apart from a missing party, which also gives 0 but raises no flag.
    sql("UPDATE Estado SET PercentualICMS = 0 WHERE EstadoID = ?", {qlonglong(kGO)});
    EXPECT_DOUBLE_EQ(icmsDaLinha(kCliente, kParafuso, kGO, 200, zero), 0);
    EXPECT_TRUE(zero);
    // 1.65 % of 333.33 is 5.499945, rounded to 5.50.
    EXPECT_DOUBLE_EQ(valorImposto(333.33, 1.65), 5.5);

    // DIFAL only for 6107/6108 with the company setting on.
    const long interestadual = linhaGravada(naturezas["6108"]);
    std::optional<DetalhesProduto> d = msMontarDadosComplementares(interestadual);
    ASSERT_TRUE(d);
    EXPECT_TRUE(regrasDetalhes(*d).difal);
    // The details are not loaded again: regrasDetalhes reads the setting on every call, so the
    // same line loses its DIFAL as soon as the setting is off.
    sql("UPDATE Configuracao SET CalcularDIFAL = 0");
    EXPECT_FALSE(regrasDetalhes(*d).difal);
    d = msMontarDadosComplementares(linhaGravada());
    // The setting goes back on before the check, so that only the nature of this ordinary sale can
    // be what keeps the DIFAL out.
    sql("UPDATE Configuracao SET CalcularDIFAL = 1");
    EXPECT_FALSE(regrasDetalhes(*d).difal);
    sql("UPDATE Estado SET PercentualICMSInterno = 18, PercentualFCP = 2 WHERE EstadoID = ?", {qlonglong(kMG)});
    // The calculation does not ask whether the rules allow a DIFAL; it works on the base, state
    // and date it is given. On a base of 100 the difference of 6 goes whole to the destination
    // because the share is 100 %, and the FCP adds its 2 % apart from it.
    recalcularDifal(*d, 100, kMG, QDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(d->difal.base, 100);
    EXPECT_DOUBLE_EQ(d->difal.percentualPartilha, 100);
    EXPECT_DOUBLE_EQ(d->difal.valorDestino, 6); // 18% − 12%
    EXPECT_DOUBLE_EQ(d->difal.valorFCP, 2);
}

} // namespace
} // namespace transacoes::teste
