#include "common/cabecalho_empresa.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

namespace comum {

CabecalhoEmpresa lerCabecalhoEmpresa(long plUnidade)
{
    CabecalhoEmpresa c;
    db::Recordset p = goConexao->consultar(
        QStringLiteral("SELECT Nome, CpfCnpj, Email, HomePage, NomeFantasia, IeRg, Ccm FROM Pessoa WHERE PessoaID = ?"),
        {qlonglong(plUnidade)});
    if (!p.eof()) {
        c.razao = p["Nome"].toString();
        c.cnpj = QStringLiteral("CNPJ: ") + gfFormatarCpfCnpj(gfExtrairNumeros(p["CpfCnpj"].toString()), 2);
        c.email = p["Email"].toString();
        c.site = p["HomePage"].toString();
        c.fantasia = p["NomeFantasia"].toString();
        c.ieRg = p["IeRg"].toString();
        c.ccm = p["Ccm"].toString();
    }
    db::Recordset e = goConexao->consultar(
        QStringLiteral("SELECT PessoaEndereco.Logradouro, PessoaEndereco.Numero, PessoaEndereco.Complemento, "
                       "PessoaEndereco.Cep, PessoaEndereco.Telefone1, Bairro.Descricao AS NomeBairro, "
                       "Cidade.Descricao AS NomeCidade, Cidade.PrefixoDDD, Estado.UF, Pais.Descricao AS NomePais "
                       "FROM (((PessoaEndereco INNER JOIN Bairro ON PessoaEndereco.BairroID = Bairro.BairroID) "
                       "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID) "
                       "INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID) "
                       "LEFT JOIN Pais ON Estado.PaisID = Pais.PaisID "
                       "WHERE PessoaEndereco.PessoaID = ? AND PessoaEndereco.TipoEnderecoID = 2"),
        {qlonglong(plUnidade)});
    if (!e.eof()) {
        c.endereco = e["Logradouro"].toString() + QStringLiteral(", ") + e["Numero"].toString();
        if (!e["Complemento"].toString().trimmed().isEmpty())
            c.endereco += QStringLiteral(" - ") + e["Complemento"].toString();
        c.bairro = e["NomeBairro"].toString() + QStringLiteral(" - ") + e["NomeCidade"].toString()
                   + QStringLiteral(" - ") + e["UF"].toString() + QStringLiteral(" - ") + e["NomePais"].toString()
                   + QStringLiteral(" - CEP: ") + gfFormatarCep(e["Cep"].toString());
        c.fones = QStringLiteral("Fones: ") + gfTelefoneComDDD(e["PrefixoDDD"].toString(), e["Telefone1"].toString());
    }
    return c;
}

} // namespace comum
