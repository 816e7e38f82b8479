/*
 * Writes the header row of a service transaction with one INSERT, run under a key that
 * gfInserirComNovoID hands to a lambda. Small helpers first turn ids and texts into bind values,
 * so that absent ones reach the table as Null. The result code then decides between answering the
 * new key and answering 0. Database and standard exceptions end as a status bar text and an error
 * message here and do not reach the caller.
 */
#include "calc/servico_mensal.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/erro.h"
#include "platform/ui/servicos.h"

#include <QVariantList>
#include <exception>

namespace {

// Text columns: trimmed, blank stored as Null.
QVariant texto(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// QVariant has no constructor for long, so without the cast the conversion would be ambiguous.
QVariant chaveServicoMensal(long id) { return qlonglong(id); }

// District and seller 0 stand for none.
QVariant opcional(long id)
{
    // Negative ids count as none too: 12 binds as 12, while 0 and -1 both bind as Null.
    return id > 0 ? QVariant(qlonglong(id)) : QVariant();
}

} // namespace

long gfInserirTransacaoServicoMensal(long plCentroCustoId, const QDate& pdtEmissao, long plNaturezaId,
                                     long plCondicaoPagamentoId, long plTipoLancamentoId, long plClienteId,
                                     const QString& psLogradouro, const QString& psNumero,
                                     const QString& psComplemento, const QString& psCep, long plBairroId,
                                     const QString& psTelefone, const QString& psPontoReferencia, long plVendedorId,
                                     const QString& psOutrasInformacoes)
{
    // The twenty markers are bound by position, so the value list further down must keep the
    // column order: unit, cost centre, new key, then the type that follows the literal 1, and so
    // on to the user. A new column has to be added to the column list, to VALUES and, when it has
    // a marker, to the bound list at the same place.
    static const QString sql = QStringLiteral(
        "INSERT INTO Transacao (UnidadeOperacionalID, CentroCustoID, TransacaoID, SituacaoID, TipoTransacaoID, "
        "NotaFiscalTerceiro, NumeroNotaFiscalTerceiro, SensoID, Data, NaturezaID, ConsumidorFinal, "
        "CondicaoPagamentoID, TipoLancamentoID, PessoaID, Logradouro, numero, Complemento, Cep, BairroID, "
        "Telefone1, PontoDeReferencia, TransportadorID, VendedorID, ValorTotalProdutos, ValorTotalICMS, "
        "ValorTotalIPI, ValorFrete, ValorTotalTransacao, FretePagoPessoa, OutrasInformacoes, DataInclusao, "
        "UsuarioInclusao, NumeroPedido, Quantidade, Especie, Marca, NumeroVolume, PesoBruto, PesoLiquido, FrenteCaixa, InfFisco) "
        "VALUES (?, ?, ?, 1, ?, 0, NULL, 2, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, 0, 0, 0, 0, 0, 0, ?, ?, ?, "
        "NULL, '.', NULL, NULL, NULL, NULL, NULL, 0, '.')");
    try {
        // A company whose services menu is hidden sells services only with goods.
        const int tipo = ui::servicos().menuVisivel(QStringLiteral("mnuPrestacaoServico")) ? 2 : 3;
        // A blank text is stored as "." in this column, unlike the address columns, which become
        // Null through texto().
        const QString outras = psOutrasInformacoes.trimmed();
        long novo = 0;
        // A duplicate key makes the lambda run again with another id. The other values are
        // captured and stay the same, so only the third bound value differs between attempts.
        const int resultado = gfInserirComNovoID(
            QStringLiteral("Transacao"),
            [&](long id) {
                return gfExecutarSQL(sql, 1, true,
                                     {chaveServicoMensal(calc::unidadeAtual()),
                                      chaveServicoMensal(plCentroCustoId),
                                      chaveServicoMensal(id),
                                      tipo,
                                      pdtEmissao,
                                      chaveServicoMensal(plNaturezaId),
                                      chaveServicoMensal(plCondicaoPagamentoId),
                                      chaveServicoMensal(plTipoLancamentoId),
                                      chaveServicoMensal(plClienteId),
                                      texto(psLogradouro),
                                      texto(psNumero),
                                      texto(psComplemento),
                                      texto(psCep),
                                      opcional(plBairroId),
                                      texto(psTelefone),
                                      texto(psPontoReferencia),
                                      opcional(plVendedorId),
                                      outras.isEmpty() ? QStringLiteral(".") : outras,
                                      gdtDataTrabalho,
                                      chaveServicoMensal(glUsuarioID)});
            },
            &novo);
        // The write routine has shown its own message for anything but success.
        if (resultado != kSqlExecutado)
            return 0;
        calc::mostrarRodape(QStringLiteral("Gravação efetuada com êxito."));
        return novo;
    } catch (const db::ErroBD& e) {
        calc::mostrarRodape(QStringLiteral("Erro na gravação do registro."));
        calc::mostrarErro(e.descricao());
    } catch (const std::exception& e) {
        calc::mostrarRodape(QStringLiteral("Erro na gravação do registro."));
        calc::mostrarErro(QString::fromStdString(e.what()));
    }
    // Both handlers fall through to here, so the caller gets the same 0 for an exception as for a
    // refused write.
    return 0;
}
