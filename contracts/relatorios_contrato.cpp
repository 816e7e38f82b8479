/*
 * Runs the work-table reports and builds the letterhead text of an operating unit. A report passes
 * gfGerarLinhasContrato a callback that writes its rows, called between the clearing of the table
 * and the reading of the result. The letterhead functions look the unit up by its id.
 */
#include "contracts/relatorios_contrato.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/moldura_relatorio.h"

namespace contratos {

LinhasRelatorio gfGerarLinhasContrato(const QString& psTabela, qint16 piPermissao, const QStringList& psOrdem,
                                      const std::function<int(ConstrucaoTrabalho&)>& pfLinhas)
{
    LinhasRelatorio l;
    l.resultado = gfConstruirTrabalho(psTabela, piPermissao, [&](ConstrucaoTrabalho& t) {
        if (t.limpar() != kSqlExecutado || pfLinhas(t) != kSqlExecutado) return kSqlErro;
        l.dados = t.ler(psOrdem);
        return t.limpar();
    });
    // The rows are read before the final clearing, so a failure there would otherwise return data
    // along with a failed result.
    if (!l.resultado.ok) l.dados = report::Dados();
    return l;
}

QString gfLinhaCnpjEmpresa(const QString& psNome, const QString& psCpfCnpj, const QString& psCcm)
{
    const QString cnpj = gfFormatarCpfCnpj(psCpfCnpj, 2).trimmed();
    // With a name of 40 characters, a CNPJ of 14 and a CCM of 8, folga is 40 - 34 = 6 spaces.
    // Lengths are taken before formatting and trimming.
    const qsizetype folga = psNome.size() - (psCpfCnpj.size() + psCcm.size() + 12);
    const QString meio =
        folga < 1 ? QStringLiteral("  CCM ") : QString(folga, QLatin1Char(' ')) + QStringLiteral(" CCM ");
    return QStringLiteral("Cnpj/MF ") + cnpj + meio + psCcm.trimmed();
}

EmpresaContrato gfLerEmpresaContrato(long plUnidade)
{
    EmpresaContrato e;
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT Nome, CpfCnpj, Ccm FROM Pessoa WHERE PessoaID = ?"),
                                       {qlonglong(plUnidade)});
    if (rs.eof()) return e;
    e.nome = rs["Nome"].toString();
    e.linhaCnpj = gfLinhaCnpjEmpresa(e.nome, rs["CpfCnpj"].toString(), rs["Ccm"].toString());
    return e;
}

QString gfCaminhoLogotipoUnidade(long plUnidade)
{
    return calc::primeiroValor(QStringLiteral("SELECT CaminhoLogotipo FROM Configuracao WHERE ClienteID = ?"),
                               {qlonglong(plUnidade)})
        .toString()
        .toUpper();
}

} // namespace contratos
