/*
 * Tests how the NF-e manager picks a certificate's serial number and which service addresses it
 * asks for. Both functions take a callable, a chooser of list indices or an address reader, so the
 * lambdas here record what they receive and give fixed answers. Certificates go from the test
 * authority to a .pfx file and then into the repository before a chooser sees them. The address
 * test needs the unit's rows in the database first.
 */
#include "nfe_gerenciador/certificado_nfe.h"
#include "nfe_gerenciador/tests/base_nfe.h"
#include "platform/nfe/servico/teste/ambiente_teste.h"
#include "platform/nfe/servico/teste/certificados_teste.h"

using namespace nfegerenciador;
using namespace nfegerenciador::teste;

namespace {

class CertificadoNFe : public BaseNFe {
protected:
    // Validity starts one year before fim, so a past fim gives an expired certificate. The
    // password must be the same at issue and at import, and serie must not be null.
    void importar(const QString& nome, const QDateTime& fim, QString* serie)
    {
        const auto c = ac.emitirCliente(nome, QStringLiteral("x"), fim.addYears(-1), fim);
        const QString pfx = pasta() + u'/' + nome + QStringLiteral(".pfx");
        sefaz::teste::gravarArquivo(pfx, c.pkcs12);
        repositorio.importar(pfx, QStringLiteral("x"));
        *serie = c.serie;
    }
    sefaz::teste::AutoridadeCertificadora ac;
    sefaz::RepositorioCertificados repositorio;
};

} // namespace

TEST_F(CertificadoNFe, UltimoEscolhidoValidoDaASerie)
{
    // Taken once and passed to each call, so the end dates and the check share the same day.
    const QDate hoje = QDate::currentDate();
    QString aSerie, bSerie, vencido;
    importar(QStringLiteral("a-goiania"), QDateTime(hoje, QTime(23, 0)), &aSerie);
    importar(QStringLiteral("b-sao-paulo"), QDateTime(hoje.addYears(1), QTime(12, 0)), &bSerie);
    importar(QStringLiteral("c-vencido"), QDateTime(hoje.addDays(-1), QTime(12, 0)), &vencido);

    QList<sefaz::Certificado> vistos;
    const auto escolher = [&](QList<int> indices) {
        // Copies indices, because the parameter of escolher is gone when the returned lambda runs;
        // vistos stays a reference so the test can inspect the list.
        return [&vistos, indices](const QList<sefaz::Certificado>& lista) {
            vistos = lista;
            return indices;
        };
    };
    // The last index decides: {1, 0} ends on a-goiania, {0, 1} below on b-sao-paulo.
    EXPECT_EQ(obterNumeroCertificado(repositorio, escolher({1, 0}), hoje), aSerie) << "vence hoje: aceito";
    ASSERT_EQ(vistos.size(), 3);
    EXPECT_EQ(vistos[1].titular, QStringLiteral("b-sao-paulo"));
    EXPECT_EQ(obterNumeroCertificado(repositorio, escolher({0, 1}), hoje), bSerie);
    EXPECT_EQ(obterNumeroCertificado(repositorio, escolher({}), hoje), QString());

    QString aviso;
    // Index 2 is the expired certificate: it is offered in the list, but choosing it gives an
    // empty series and a warning. The comparison stops before the date.
    EXPECT_EQ(obterNumeroCertificado(repositorio, escolher({2}), hoje, &aviso), QString());
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Certificado com data de validade vencida, Validade é ")))
        << aviso.toStdString();
    EXPECT_EQ(obterNumeroCertificado(
                  repositorio, [](const QList<sefaz::Certificado>&) -> QList<int> { throw std::runtime_error("x"); }, hoje),
              QString())
        << "uma falha dá uma série vazia";
}

TEST_F(CertificadoNFe, EnderecosDoBlocoDaUFOuDaContingencia)
{
    prepararUnidade(conexao(), 7, QStringLiteral("11222333000181"), 9);
    const QString uf = texto(QStringLiteral("SELECT UF FROM Estado WHERE EstadoID = 9"));
    QStringList pedidos;
    const LeitorEnderecos ler = [&](const QString& bloco, const QString& ambiente) {
        pedidos << bloco + u'|' + ambiente;
        EnderecosNFe e;
        e.NfeStatusServico = bloco + QStringLiteral("/status");
        return e;
    };
    // Types 0, 1 and 2 ask for the state's block, while 3, 6 and 7 ask for a contingency block
    // whatever the state.
    const struct {
        bool homologacao;
        int tipo;
        QString esperado;
    } casos[] = {{false, 1, uf + QStringLiteral("|Produção")}, {true, 2, uf + QStringLiteral("|Homologação")}, {true, 3, QStringLiteral("SCAN|Homologação")}, {false, 6, QStringLiteral("SVC-AN|Produção")}, {false, 7, QStringLiteral("SVC-RS|Produção")}, {false, 0, uf + QStringLiteral("|Produção")}};
    for (const auto& c : casos) {
        EnderecosNFe e;
        IdentificacaoUnidade id;
        ASSERT_TRUE(mfObterEnderecosAmbiente(c.homologacao, c.tipo, ler, e, id));
        // The list grows over the cases, so the last entry belongs to this call.
        EXPECT_EQ(pedidos.last(), c.esperado);
        EXPECT_EQ(id.cnpj, QStringLiteral("11222333000181"));
        EXPECT_EQ(id.uf, uf);
    }

    // A unit without an address of type 2 empties the addresses and keeps the form data.
    janela.unidade = klUnidadeFilial;
    EnderecosNFe e;
    e.NFeAutorizacao = QStringLiteral("antigo");
    // Filled beforehand, so that data left alone can be told from data cleared.
    IdentificacaoUnidade id{QStringLiteral("SP"), QStringLiteral("35"), QStringLiteral("1")};
    EXPECT_FALSE(mfObterEnderecosAmbiente(false, 1, ler, e, id));
    EXPECT_EQ(e.NFeAutorizacao, QString());
    EXPECT_EQ(id.uf, QStringLiteral("SP"));
}
