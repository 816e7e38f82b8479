#include "nfe_gerenciador/autorizados_nfe.h"

#include "common/documentos.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"

namespace nfegerenciador {

namespace {
// These rows are not subject to the screen's rights.
constexpr qint16 kPermitidoAutorizadosNfe = 1;
qlonglong unidadeAutorizadosNfe() { return ui::servicos().unidadeAtual(); }
} // namespace

QList<Autorizado> mfListarAutorizados()
{
    QList<Autorizado> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT ConfiguracaoNFeAutorizarId, TipoPessoaID, CpfCnpj, Nome FROM ConfiguracaoNFeAutorizar WHERE "
            "UnidadeOperacionalID = ? ORDER BY TipoPessoaID DESC, CpfCnpj"),
        {unidadeAutorizadosNfe()});
    for (; !rs.eof(); rs.moveNext())
        lista << Autorizado{long(rs.campo(0).toLongLong()), int(rs.campo(1).toLongLong()), rs.campo(2).toString(),
                            rs.campo(3).toString()};
    return lista;
}

QString mfConsistirAutorizar(int piTipoPessoa, const QString& psDigitos, const QString& psNome)
{
    const QString d = psDigitos.trimmed();
    if (piTipoPessoa != 1 && piTipoPessoa != 2) return QStringLiteral("Tipo de Pessoa deve ser selecionada.");
    if (piTipoPessoa == 1 && d.size() != 11) return QStringLiteral("CPF Invalido.");
    if (piTipoPessoa == 2 && d.size() != 14) return QStringLiteral("CNPJ Invalido.");
    if (!gfValidarCpfCnpj(d))
        return piTipoPessoa == 1 ? QStringLiteral("O campo \"C.P.F.\" está inválido.")
                                 : QStringLiteral("O campo \"C.N.P.J.\" está inválido.");
    if (psNome.trimmed().isEmpty())
        return piTipoPessoa == 1 ? QStringLiteral("O campo \"Nome\" precisa ser informado.")
                                 : QStringLiteral("O campo \"Razão\" precisa ser informado.");
    return {};
}

bool mfVerificarDuplicidadeAutorizar(const QString& psDigitos, long plEditado)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT 1 FROM ConfiguracaoNFeAutorizar WHERE CpfCnpj = ? AND UnidadeOperacionalID = ? AND "
                       "ConfiguracaoNFeAutorizarId <> ?"),
        {psDigitos.trimmed(), unidadeAutorizadosNfe(), qlonglong(plEditado)});
    return !rs.eof();
}

long msInserirAutorizar(const Autorizado& a, bool pbTransportador, bool pbVendedor)
{
    long chave = 0;
    const bool gravou = comum::gravarEmTransacaoRepassando([&] {
        // Judged under the write lock: two workstations must not both list one person.
        if (mfVerificarDuplicidadeAutorizar(a.cpfCnpj, 0)) return false;
        if (gfExecutarSQL(QStringLiteral("UPDATE ConfiguracaoNFe SET AutXmlTransportador = ?, AutXmlVendedor = ? WHERE "
                                         "UnidadeOperacionalID = ?"),
                          kPermitidoAutorizadosNfe, false,
                          {pbTransportador ? 1 : 0, pbVendedor ? 1 : 0, unidadeAutorizadosNfe()})
            != kSqlExecutado)
            return false;
        return gfInserirComNovoID(
                   QStringLiteral("ConfiguracaoNFeAutorizar"),
                   [&](long k) {
                       return gfExecutarSQL(QStringLiteral(
                                                "INSERT INTO ConfiguracaoNFeAutorizar (UnidadeOperacionalID, "
                                                "ConfiguracaoNFeAutorizarId, TipoPessoaID, CpfCnpj, Nome) "
                                                "VALUES (?, ?, ?, ?, ?)"),
                                            kPermitidoAutorizadosNfe, true,
                                            {unidadeAutorizadosNfe(), qlonglong(k), a.tipoPessoa, a.cpfCnpj.trimmed(),
                                             a.nome.trimmed().left(150)});
                   },
                   &chave)
               == kSqlExecutado;
    });
    return gravou ? chave : 0;
}

bool msAlterarAutorizar(const Autorizado& a)
{
    return comum::gravarEmTransacaoRepassando([&] {
        if (mfVerificarDuplicidadeAutorizar(a.cpfCnpj, a.id)) return false;
        return gfExecutarSQL(QStringLiteral(
                                 "UPDATE ConfiguracaoNFeAutorizar SET TipoPessoaID = ?, CpfCnpj = ?, Nome = ? "
                                 "WHERE ConfiguracaoNFeAutorizarId = ? AND UnidadeOperacionalID = ?"),
                             kPermitidoAutorizadosNfe, true,
                             {a.tipoPessoa, a.cpfCnpj.trimmed(), a.nome.trimmed().left(150), qlonglong(a.id),
                              unidadeAutorizadosNfe()})
               == kSqlExecutado;
    });
}

bool msExcluirAutorizar(long plId)
{
    return comum::gravarEmTransacaoRepassando([&] {
        return gfExecutarSQL(QStringLiteral("DELETE FROM ConfiguracaoNFeAutorizar WHERE ConfiguracaoNFeAutorizarId = ? "
                                            "AND UnidadeOperacionalID = ?"),
                             kPermitidoAutorizadosNfe, true, {qlonglong(plId), unidadeAutorizadosNfe()})
               == kSqlExecutado;
    });
}

} // namespace nfegerenciador
