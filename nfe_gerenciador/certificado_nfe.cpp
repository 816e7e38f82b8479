/*
 * Picks the signing certificate and fills the web-service addresses of the current unit, and words
 * the messages for when either comes out blank. The certificate list and the address file are
 * reached through a repository and callbacks the caller passes in, while the unit's state and CNPJ
 * come from the database. The state and the emission type together choose the address block, which
 * the reader then looks up for one environment. The flag returned by that lookup is what the
 * blank-address message needs to tell a unit without an address from a file without entries.
 */
#include "nfe_gerenciador/certificado_nfe.h"

#include "common/globais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"

#include <QDir>

namespace nfegerenciador {

QString obterNumeroCertificado(const sefaz::RepositorioCertificados& repositorio, const EscolhaCertificados& escolher,
                               const QDate& hoje, QString* psVencido)
{
    // A standard exception from the store or the chooser ends as an empty serial, so the caller
    // cannot tell it from a cancelled choice.
    try {
        const QList<sefaz::Certificado> lista = repositorio.listar();
        const QList<int> escolhidos = escolher(lista);
        // Emptiness is tested first because last() needs an element. With two certificates, a
        // selection of {0, 2} is refused: 2 is not below the size.
        if (escolhidos.isEmpty() || escolhidos.last() < 0 || escolhidos.last() >= lista.size()) return {};
        const sefaz::Certificado& c = lista.at(escolhidos.last());
        if (!c.legivel) return {};
        // Only this branch writes psVencido, so the caller's text must start empty to serve as a
        // sign of expiry.
        if (c.vencidoEm(hoje)) {
            if (psVencido)
                *psVencido = QStringLiteral("Certificado com data de validade vencida, Validade é ")
                             + c.validoAte.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            return {};
        }
        return c.serie;
    } catch (const std::exception&) {
        return {};
    }
}

QString blocoEnderecos(const QString& uf, int tipoEmissao)
{
    switch (tipoEmissao) {
    case 3: return QStringLiteral("SCAN");
    case 6: return QStringLiteral("SVC-AN");
    case 7: return QStringLiteral("SVC-RS");
    // Type 1 with "SP" gives "SP", while type 6 gives "SVC-AN" whatever the state.
    default: return uf;
    }
}

bool mfObterEnderecosAmbiente(bool homologacao, int tipoEmissao, const LeitorEnderecos& ler, EnderecosNFe& enderecos,
                              IdentificacaoUnidade& identificacao)
{
    // The inner joins drop an address lacking its district, city or state, which then counts as no
    // address.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT Pessoa.CpfCnpj, Estado.EstadoIBGE, Estado.UF FROM (((Pessoa INNER JOIN PessoaEndereco ON "
            "Pessoa.PessoaID = PessoaEndereco.PessoaID) INNER JOIN Bairro ON PessoaEndereco.BairroID = "
            "Bairro.BairroID) INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID) INNER JOIN Estado ON "
            "Cidade.EstadoID = Estado.EstadoID WHERE Pessoa.PessoaID = ? AND PessoaEndereco.TipoEnderecoID = 2"),
        {qlonglong(ui::servicos().unidadeAtual())});
    if (rs.eof()) {
        enderecos = EnderecosNFe{};
        return false;
    }
    identificacao.uf = rs.campo(QStringLiteral("UF")).toString();
    identificacao.estadoIBGE = rs.campo(QStringLiteral("EstadoIBGE")).toString();
    identificacao.cnpj = rs.campo(QStringLiteral("CpfCnpj")).toString();
    const QString ambiente = homologacao ? QStringLiteral("Homologação") : QStringLiteral("Produção");
    // If the reader throws, enderecos keeps its former values, but identificacao already holds the
    // new unit.
    enderecos = ler(blocoEnderecos(identificacao.uf, tipoEmissao), ambiente);
    return true;
}

QString textoEnderecosAusentes(bool unidadeComEndereco, const EnderecosNFe& e, const QString& bloco, bool homologacao)
{
    // One address with more than blanks is enough for no message. A field added to EnderecosNFe
    // must be listed here too.
    for (const QString* c :
         {&e.NfeRecepcao, &e.NfeRetRecepcao, &e.NfeInutilizacao, &e.NfeConsultaProtocolo, &e.NfeStatusServico,
          &e.NfeConsultaCadastro, &e.NfeRecepcaoEvento, &e.NFeAutorizacao, &e.NFeRetAutorizacao, &e.NfeRecepcaoDPEC,
          &e.NfeConsultaDPEC, &e.NfeConsultaDest, &e.NfeDownloadNF, &e.NFeManifestacao, &e.URLConsultaNFe})
        if (!c->trimmed().isEmpty()) return {};
    if (!unidadeComEndereco)
        return QStringLiteral("Os endereços dos web services ficaram em branco: a unidade não tem endereço "
                              "Comercial com cidade e estado no seu cadastro, e é o estado que escolhe os endereços.");
    return QStringLiteral("Os endereços dos web services ficaram em branco: o arquivo de endereços %1 não traz os "
                          "endereços de %2 para %3. Digite-os aqui ou instale um arquivo de endereços que os traga.")
        .arg(QDir::toNativeSeparators(
                 arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("vtl_ws310.prn"))),
             homologacao ? QStringLiteral("Homologação") : QStringLiteral("Produção"), bloco);
}

QString textoChaveNFeDaUnidade()
{
    return QStringLiteral("A emissão de NF-e da unidade é ligada em Ferramentas › Configurações › Layout de Nota "
                          "Fiscal › Detalhes.");
}

} // namespace nfegerenciador
