// What the run does so that the authority accepts its document: the numeric code
// of the key drawn and kept, the line named when a tax code is missing, the totals
// checked before anything is written, the rate of an interstate ST.
#include "nfe/tests/apoio_nfe.h"
#include "nfe/tests/regras_autoridade.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>

namespace {

using nfe::teste::AmbienteNFe;
using nfe::teste::Cabecalho;
using nfe::teste::CenarioNFe;
using nfe::teste::Linha;
using nfe::teste::ObservadorGravado;

class GeracaoRegras : public nfe::teste::TesteNFe {
protected:
    void SetUp() override
    {
        TesteNFe::SetUp();
        natureza = cenario->natureza(QStringLiteral("5.102"), QStringLiteral("Venda"));
        const long cliente = cenario->pessoa({QStringLiteral("Comércio Paulista Ltda"), 2,
                                              QStringLiteral("98765432000198"), QStringLiteral("110.042.490.114")});
        Cabecalho c;
        c.pessoa = cliente;
        c.natureza = natureza;
        c.bairro = cenario->bairroSaoPaulo();
        transacao = cenario->transacao(c);
        Linha l;
        l.produto = cenario->produto(QStringLiteral("P-1"), QStringLiteral("Cadeira de São Paulo"),
                                     QStringLiteral("7891234567895"));
        l.natureza = natureza;
        linha = cenario->linha(transacao, l);
    }
    bool rodar(long numero = 123)
    {
        obs = {};
        return nfe::msGerarNotaUnica(nfe::teste::dadosGeracao(transacao, numero), 1, obs);
    }
    QStringList arquivosNFe() const
    {
        return QDir(ambiente->pasta(QStringLiteral("nfe/arquivos"))).entryList(QDir::Files);
    }

    long natureza = 0, transacao = 0, linha = 0;
    ObservadorGravado obs;
};

TEST_F(GeracaoRegras, CodigoNumericoSorteadoDiferenteDoNumeroEMantidoAoGerarDeNovo)
{
    nfe::gfDefinirSorteioCodigoNFe(nullptr); // the system's random source
    ASSERT_TRUE(rodar()) << obs.retorno.toStdString();
    const QString chave = obs.chave;
    const QString cNF = chave.mid(35, 8);
    EXPECT_NE(cNF.toLong(), 123);
    EXPECT_NE(cNF.toLong(), transacao);
    EXPECT_TRUE(ler(ambiente->arquivoNFe(chave)).contains("<cNF>" + cNF.toLatin1() + "</cNF>"));
    // The same NF-e generated again keeps its key; another number draws again.
    ASSERT_TRUE(rodar());
    EXPECT_EQ(obs.chave, chave);
    ASSERT_TRUE(rodar(124));
    EXPECT_EQ(obs.chave.mid(25, 9), QStringLiteral("000000124"));

    // A draw that meets the number is drawn again.
    QList<long> sorteios{125, 125, 7};
    nfe::gfDefinirSorteioCodigoNFe([&] { return sorteios.takeFirst(); });
    EXPECT_EQ(nfe::mfObterCodigoNumerico(transacao, 1, 125), 7);
    nfe::gfDefinirSorteioCodigoNFe([] { return AmbienteNFe::kCodigoNumerico; });
}

TEST_F(GeracaoRegras, CodigoNuloDePisCofinsOuIpiParaARodadaNomeandoOItem)
{
    for (const auto& [coluna, imposto] : {std::pair{"TributacaoPISID", "PIS"}, std::pair{"TributacaoCOFINSID", "COFINS"},
                                          std::pair{"TributacaoIPIID", "IPI"}}) {
        SCOPED_TRACE(coluna);
        CenarioNFe::executar(QStringLiteral(
            "UPDATE TransacaoProduto SET TributacaoPISID = 7, TributacaoCOFINSID = 7, TributacaoIPIID = 53"));
        CenarioNFe::executar(QStringLiteral("UPDATE TransacaoProduto SET %1 = NULL").arg(QLatin1String(coluna)));
        roteiro().esperarMensagem(
            QStringLiteral("Erro número 0, Descrição: O item 1 (produto P-1) não tem a situação tributária do %1: "
                           "informe-a no item ou na natureza de operação.")
                .arg(QLatin1String(imposto)));
        EXPECT_FALSE(rodar());
        EXPECT_TRUE(arquivosNFe().isEmpty());
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 0);
    }
}

TEST_F(GeracaoRegras, SituacaoDoICMSForaDoRegimeDoEmitenteNaoGravaNada)
{
    struct Caso {
        int regime; // Configuracao.OptanteSimplesFederal: 3 normal, 1 Simples Nacional
        const char* situacao;
        const char* recusa; // empty: generated
    };
    const Caso casos[] = {
        {3, "041", ""},
        {1, "0102", ""},
        {3, "0102", "\"102\", que não é um CST do regime do emitente (CRT 3)"},
        {1, "000", "\"00\", que não é um CSOSN do regime do emitente (CRT 1)"},
        {3, "045", "\"45\", que não é um CST do regime do emitente (CRT 3)"},
        {3, "", "\"\", que não é um CST do regime do emitente (CRT 3)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao + std::string(" CRT ") + std::to_string(c.regime));
        CenarioNFe::executar(QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = ?"), {c.regime});
        CenarioNFe::executar(QStringLiteral(
                                 "UPDATE TransacaoProduto SET ICMSSituacaoTributaria = ?, ValorBaseCalculoICMS = 0, "
                                 "ValorAliquotaICMS = 0, ValorICMS = 0"),
                             {QLatin1String(c.situacao)});
        cenario->totalizar(transacao);
        CenarioNFe::executar(QStringLiteral("DELETE FROM NotaFiscal"));
        if (!*c.recusa) {
            ASSERT_TRUE(rodar()) << obs.retorno.toStdString();
            continue;
        }
        roteiro().esperarMensagem(
            QStringLiteral("Erro número 0, Descrição: O item 1 (produto P-1) tem a situação tributária do ICMS ")
            + QString::fromUtf8(c.recusa) + QStringLiteral(": corrija-a nos impostos do item."));
        EXPECT_FALSE(rodar());
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 0);
    }
}

// 3 x 10,00 at 18 % inside São Paulo, the taxes computed for the company's CRT and generated
// whole: within the Simples (1) a CSOSN without ICMS; over the sublimit (2) and under the normal
// regime (3) the ICMS of 5,40 on 30,00, in the item and in ICMSTot.
TEST_F(GeracaoRegras, ICMSDoItemETotaisPeloCRTDoEmitente)
{
    const struct {
        int regime;
        const char* situacao;
        const char* grupo; // whitespace between the elements dropped
        const char* totais;
    } casos[] = {
        {1, "0102", "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>",
         "<ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS>"},
        {2, "000",
         "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>30.00</vBC><pICMS>18.00</pICMS>"
         "<vICMS>5.40</vICMS></ICMS00>",
         "<ICMSTot><vBC>30.00</vBC><vICMS>5.40</vICMS>"},
        {3, "000",
         "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>30.00</vBC><pICMS>18.00</pICMS>"
         "<vICMS>5.40</vICMS></ICMS00>",
         "<ICMSTot><vBC>30.00</vBC><vICMS>5.40</vICMS>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regime);
        CenarioNFe::executar(QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = ?"), {c.regime});
        Cabecalho cab;
        cab.pessoa =
            numero(QStringLiteral("SELECT PessoaID FROM Transacao WHERE TransacaoID = ?"), {qlonglong(transacao)});
        cab.natureza = natureza;
        cab.bairro = cenario->bairroSaoPaulo();
        transacao = cenario->transacao(cab);
        Linha l;
        l.produto = numero(QStringLiteral("SELECT ProdutoID FROM TransacaoProduto WHERE TransacaoProdutoID = ?"),
                           {qlonglong(linha)});
        l.natureza = natureza;
        l.quantidade = 3;
        l.valorUnitario = 10;
        l.situacao = QLatin1String(c.situacao);
        cenario->linha(transacao, l);
        ASSERT_TRUE(rodar(200 + c.regime)) << obs.retorno.toStdString();
        const QByteArray xml = ler(ambiente->arquivoNFe(obs.chave));
        const QString compacto =
            QString::fromUtf8(xml).replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
        EXPECT_TRUE(compacto.contains(QStringLiteral("<CRT>%1</CRT>").arg(c.regime)));
        EXPECT_TRUE(compacto.contains(QLatin1String(c.grupo))) << compacto.toStdString();
        EXPECT_TRUE(compacto.contains(QLatin1String(c.totais))) << compacto.toStdString();
        EXPECT_TRUE(nfe::teste::cumpreRegrasAutoridade(xml));
    }
}

// The layout has no CRT for an unset regime: the run stops, naming it, before any file or row.
TEST_F(GeracaoRegras, RegimeNaoInformadoRecusadoAntesDoArquivo)
{
    for (const char* regime : {"0", "NULL"}) {
        SCOPED_TRACE(regime);
        CenarioNFe::executar(
            QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = %1").arg(QLatin1String(regime)));
        roteiro().esperarMensagem(QStringLiteral(
            "Informe o regime tributário da empresa (CRT) nos Parametros da Empresa antes de emitir a NF-e."));
        EXPECT_FALSE(rodar());
        EXPECT_TRUE(arquivosNFe().isEmpty());
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 0);
    }
}

TEST_F(GeracaoRegras, TotaisQueNaoSaoASomaDosItensNaoGravamNada)
{
    struct Caso {
        const char* ajuste;
        const char* motivo;
    };
    const Caso casos[] = {
        {"ValorBaseCalculoICMS = ValorBaseCalculoICMS + 10", "vBC 110,00 (soma dos itens 100,00)"},
        {"ValorTotalICMS = 17.99", "vICMS 17,99 (soma dos itens 18,00)"},
        {"ValorTotalTransacao = ValorTotalTransacao + 0.01",
         "vNF 100,01 (produtos - desconto - ICMS desonerado + ST + frete + seguro + outras + II + IPI = 100,00)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        cenario->totalizar(transacao);
        CenarioNFe::executar(QStringLiteral("UPDATE Transacao SET %1 WHERE TransacaoID = ?").arg(QLatin1String(c.ajuste)),
                             {qlonglong(transacao)});
        roteiro().esperarMensagemContendo(QLatin1String(c.motivo));
        EXPECT_FALSE(rodar());
        EXPECT_TRUE(obs.retorno.startsWith(QStringLiteral("Os totais da transação não conferem com os seus itens")))
            << obs.retorno.toStdString();
        EXPECT_TRUE(obs.vermelho);
        EXPECT_EQ(obs.passos, (QList<int>{1, -2}));
        EXPECT_TRUE(arquivosNFe().isEmpty());
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 0);
    }
}

TEST_F(GeracaoRegras, SubstituicaoInterestadualDeclaraAAliquotaDoDestino)
{
    // São Paulo to Goiânia: own ICMS at 7 %, the ST term at Goiás' internal 17 %.
    CenarioNFe::executar(QStringLiteral("UPDATE Configuracao SET EstadoID = 1 WHERE ClienteID = 7"));
    CenarioNFe::executar(
        QStringLiteral("UPDATE Estado SET PercentualICMS = 7, PercentualICMSInterno = 17 WHERE EstadoID = 17"));
    const long st = cenario->natureza(QStringLiteral("6.403"), QStringLiteral("Venda com ST"));
    const long cliente = cenario->pessoa({QStringLiteral("Auto Peças Goiânia Ltda"), 2,
                                          QStringLiteral("33444555000181"), QStringLiteral("10.123.456-7")});
    Cabecalho c;
    c.pessoa = cliente;
    c.natureza = st;
    c.bairro = cenario->bairroGoiania();
    transacao = cenario->transacao(c);
    Linha l;
    l.produto = cenario->produto(QStringLiteral("PNEU"), QStringLiteral("Pneu aro 14"));
    l.natureza = st;
    l.valorUnitario = 1000;
    l.situacao = QStringLiteral("010");
    l.aliquotaICMS = 7;
    l.margemST = 40;
    // What the sale stores for Goiás: base 1400.00 at 17 % is 238.00, less the own 70.00.
    l.colunas = {{QStringLiteral("ValorBaseCalculoICMSSubst"), 1400.0}, {QStringLiteral("ValorICMSSubst"), 168.0}};
    cenario->linha(transacao, l);
    ASSERT_TRUE(rodar()) << obs.retorno.toStdString();
    const QByteArray xml = ler(ambiente->arquivoNFe(obs.chave));
    EXPECT_TRUE(xml.contains("<vBCST>1400.00</vBCST>"));
    EXPECT_TRUE(xml.contains("<pICMSST>17.00</pICMSST>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<vICMSST>168.00</vICMSST>"));
    EXPECT_FALSE(xml.contains("<pRedBCST>"));
    EXPECT_TRUE(nfe::teste::cumpreRegrasAutoridade(xml));
}

} // namespace
