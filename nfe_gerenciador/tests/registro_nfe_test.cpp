#include "common/email.h"
#include "common/globais.h"
#include "nfe_gerenciador/lista_nfe.h"
#include "nfe_gerenciador/registro_nfe.h"
#include "nfe_gerenciador/tests/base_nfe.h"
#include "platform/nfe/servico/configuracao.h"

#include <QFile>

using namespace nfegerenciador;
using namespace nfegerenciador::teste;

namespace {

class RegistroNFe : public BaseNFe {
protected:
    QByteArray arquivoRegistro() const
    {
        QFile f(registro::arquivoDoUsuario());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    ParametrosTelaNFe parametros() const
    {
        ParametrosTelaNFe p;
        p.cnpj = QStringLiteral("11222333000181");
        p.uf = QStringLiteral("SP");
        p.estadoIBGE = QStringLiteral("35");
        p.ieRg = QStringLiteral("111.222.333-444");
        p.numeroCertificado = QStringLiteral("1A2B");
        p.autorizacao = QStringLiteral("https://sefaz.sp/autorizacao");
        p.senhaEmail = QStringLiteral("senha-do-email");
        p.proxySenha = QStringLiteral("senha-do-proxy");
        p.serie = QStringLiteral("2");
        p.idSerie = QStringLiteral("23");
        p.tipoEmissao = QStringLiteral("6");
        p.tipoImpressao = QStringLiteral("1");
        p.envioPeloSistema = true;
        return p;
    }
};

} // namespace

TEST_F(RegistroNFe, EscritorDaTelaGravaValoresESelaSenhas)
{
    ParametrosTelaNFe p = parametros();
    p.homologacao = true;
    const comum::Resultado gravou = gfGravarRegistroParametrosNFe(p, registro());
    ASSERT_TRUE(gravou.ok);
    EXPECT_EQ(gravou.mensagem, QStringLiteral("Gravação efetuada com êxito."));
    const QString nfe = QStringLiteral("nfe");
    EXPECT_EQ(valor(nfe, QStringLiteral("AtualizarSistema")), QStringLiteral("77"));
    EXPECT_EQ(valor(nfe, QStringLiteral("Ambiente")), QStringLiteral("2"));
    EXPECT_EQ(valor(nfe, QStringLiteral("IE")), QStringLiteral("111222333444"));
    EXPECT_EQ(valor(nfe, QStringLiteral("TipoDanfe")), QStringLiteral("1"));
    EXPECT_EQ(valor(nfe, QStringLiteral("idSerie")), QStringLiteral("23"));
    EXPECT_EQ(valor(nfe, QStringLiteral("TipoEmissao")), QStringLiteral("6"));
    EXPECT_EQ(valor(QStringLiteral("nfe\\eMail"), QStringLiteral("Porta")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("nfe\\eMail"), QStringLiteral("PadraoEnvio")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("nfe\\eMail"), QStringLiteral("Senha")), QStringLiteral("<ausente>"));
    EXPECT_EQ(valor(QStringLiteral("nfe\\Proxy"), QStringLiteral("Senha")), QStringLiteral("<ausente>"));
    EXPECT_FALSE(arquivoRegistro().contains("senha-do"));
    EXPECT_EQ(sefaz::senhaEmail(p.cnpj), QStringLiteral("senha-do-email"));
    EXPECT_EQ(sefaz::senhaProxy(p.cnpj), QStringLiteral("senha-do-proxy"));

    // Codes outside their sets are skipped, not emptied.
    p.tipoImpressao = QStringLiteral("3");
    p.tipoEmissao = QStringLiteral("5");
    p.homologacao = false;
    ASSERT_TRUE(gfGravarRegistroParametrosNFe(p, registro()));
    EXPECT_EQ(valor(nfe, QStringLiteral("tipoDanfe")), QStringLiteral("1"));
    EXPECT_EQ(valor(nfe, QStringLiteral("TipoEmissao")), QStringLiteral("6"));
    EXPECT_EQ(valor(nfe, QStringLiteral("Ambiente")), QStringLiteral("1"));
}

TEST_F(RegistroNFe, FormatosDeQuantidadeEValorUnitario)
{
    const struct {
        const char* casas;
        const char* quantidade;
        const char* unitario;
    } casos[] = {{"3", ",0.####", ",0.000"}, {"4", ",0.#####", ",0.0000"}, {"0", ",0.#", ",0."}, {"", ",0.####", ",0.0000"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.casas);
        EXPECT_EQ(formatoQuantidade(QLatin1String(c.casas)), QLatin1String(c.quantidade));
        EXPECT_EQ(formatoUnitario(QLatin1String(c.casas)), QLatin1String(c.unitario));
    }
}

TEST_F(RegistroNFe, ChaveComValorPadraoERefeitaESenhaAntigaSai)
{
    registro().gravar(QStringLiteral("nfe"), QStringLiteral("Antigo"), QStringLiteral("fica"));
    registro().gravar(QStringLiteral("nfe\\eMail"), QString(), QStringLiteral("padrão"));
    registro().gravar(QStringLiteral("nfe\\eMail"), QStringLiteral("Antigo"), QStringLiteral("some"));
    registro().gravar(QStringLiteral("nfe\\Proxy"), QStringLiteral("Senha"), QStringLiteral("senha-em-claro"));
    ASSERT_TRUE(gfGravarRegistroParametrosNFe(parametros(), registro()));
    EXPECT_EQ(valor(QStringLiteral("nfe"), QStringLiteral("Antigo")), QStringLiteral("fica"));
    EXPECT_EQ(valor(QStringLiteral("nfe\\eMail"), QStringLiteral("Antigo")), QStringLiteral("<ausente>"));
    EXPECT_EQ(valor(QStringLiteral("nfe\\eMail"), QStringLiteral("ServidorSMTP")), QString());
    EXPECT_FALSE(arquivoRegistro().contains("senha-em-claro"));
}

TEST_F(RegistroNFe, CopiaDoGerenciadorUsaOsValoresDaPropriaUnidade)
{
    prepararUnidade(conexao(), 7, QStringLiteral("11222333000181"));
    prepararUnidade(conexao(), klUnidadeFilial, QStringLiteral("44555666000199"), 9);
    inserirConfiguracao(conexao(), klUnidadeFilial, 24, QStringLiteral("https://filial"));
    executar(QStringLiteral("UPDATE ConfiguracaoNFe SET EmailSenhaUsuario = ?"),
             {gfSelarSenhaEmail(QStringLiteral("senha-da-filial"))});
    // The head office's settings were the last written.
    ASSERT_TRUE(gfGravarRegistroParametrosNFe(parametros(), registro()));
    registro().gravar(QStringLiteral("nfe"), QStringLiteral("AvisoExpiraCertificado"), QStringLiteral("45"));

    janela.unidade = klUnidadeFilial;
    ASSERT_TRUE(gfGravarRegistroUnidadeNFe(registro()));
    const QString nfe = QStringLiteral("nfe");
    EXPECT_EQ(valor(nfe, QStringLiteral("CNPJ")), QStringLiteral("44555666000199"));
    EXPECT_EQ(valor(nfe, QStringLiteral("Serie")), QStringLiteral("3"));
    EXPECT_EQ(valor(nfe, QStringLiteral("IdSerie")), QStringLiteral("24"));
    EXPECT_EQ(valor(nfe, QStringLiteral("UnidadeFederada")), texto(QStringLiteral("SELECT UF FROM Estado WHERE EstadoID = 9")));
    EXPECT_EQ(valor(nfe, QStringLiteral("NFeAutorizacao")), QStringLiteral("https://filial/autorizacao"));
    EXPECT_EQ(valor(nfe, QStringLiteral("NFeRetAutorizacao")), QStringLiteral("https://filial/retautorizacao"));
    EXPECT_EQ(valor(nfe, QStringLiteral("NfeCancelamento")), QStringLiteral("https://filial/cancelamento"));
    EXPECT_EQ(valor(nfe, QStringLiteral("NoSerieCertificado")), QStringLiteral("SERIE--2"));
    EXPECT_EQ(valor(nfe, QStringLiteral("DanfeInfo")).startsWith(QLatin1String("Emitido por")), false);
    EXPECT_EQ(valor(nfe, QStringLiteral("AvisoExpiraCertificado")), QStringLiteral("45"));
    EXPECT_EQ(valor(QStringLiteral("nfe\\Proxy"), QStringLiteral("Porta")), QString());
    EXPECT_EQ(valor(QStringLiteral("nfe\\eMail"), QStringLiteral("Porta")), QStringLiteral("587"));
    EXPECT_EQ(valor(QStringLiteral("nfe\\eMail"), QStringLiteral("SSL")), QStringLiteral("1"));
    EXPECT_FALSE(arquivoRegistro().contains("senha-da-filial"));
    EXPECT_EQ(sefaz::senhaEmail(QStringLiteral("44555666000199")), QStringLiteral("senha-da-filial"));
}

TEST_F(RegistroNFe, SemConfiguracaoDaUnidadeNadaEGravado)
{
    prepararUnidade(conexao(), 7, QStringLiteral("11222333000181"));
    EXPECT_FALSE(gfGravarRegistroUnidadeNFe(registro()));
    EXPECT_FALSE(registro().existeChave(QStringLiteral("nfe")));
}

TEST_F(RegistroNFe, VerificacaoDoRegistroHabilitaOuCopiaUmaVez)
{
    prepararUnidade(conexao(), 7, QStringLiteral("11222333000181"));
    prepararUnidade(conexao(), klUnidadeFilial, QStringLiteral("44555666000199"), 9);
    inserirConfiguracao(conexao(), klUnidadeFilial, 24, QStringLiteral("https://filial"));
    executar(QStringLiteral("UPDATE ConfiguracaoNFe SET TipoEmissao = 7"));

    SituacaoRegistro s = msSituacaoRegistro(registro());
    EXPECT_TRUE(s.alterarBotoes && s.alterarCCe);
    EXPECT_FALSE(s.habilitar) << "sem CNPJ no registro";

    ASSERT_TRUE(gfGravarRegistroParametrosNFe(parametros(), registro()));
    s = msSituacaoRegistro(registro());
    EXPECT_TRUE(s.habilitar);
    EXPECT_EQ(s.ambiente, QStringLiteral("Produção"));
    EXPECT_EQ(s.tipoEmissao, 6);

    janela.unidade = klUnidadeFilial;
    s = msSituacaoRegistro(registro());
    EXPECT_TRUE(s.habilitar);
    EXPECT_FALSE(s.alterarCCe);
    EXPECT_EQ(s.tipoEmissao, 7) << "o tipo de emissão é o da unidade copiada";
    EXPECT_EQ(s.ambiente, QStringLiteral("Homologação"));
    // Opening again for the same unit leaves the store as it is.
    registro().gravar(QStringLiteral("nfe"), QStringLiteral("Serie"), QStringLiteral("marcada"));
    s = msSituacaoRegistro(registro());
    EXPECT_TRUE(s.habilitar && s.alterarCCe);
    EXPECT_EQ(valor(QStringLiteral("nfe"), QStringLiteral("Serie")), QStringLiteral("marcada"));

    // Another unit's settings and no row for this one: nine buttons off.
    janela.unidade = 7;
    executar(QStringLiteral("DELETE FROM ConfiguracaoNFe"));
    s = msSituacaoRegistro(registro());
    EXPECT_TRUE(s.alterarBotoes);
    EXPECT_FALSE(s.habilitar);
    EXPECT_FALSE(s.alterarCCe);
}
