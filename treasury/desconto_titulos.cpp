#include "treasury/desconto_titulos.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/mes_fechado.h"
#include "receivables/titulos.h"

#include <QStringList>
#include <QVariantList>

namespace tesouraria {

namespace {

// A lost race for the operation's or the charge title's key starts the pair again; this many times at most.
constexpr int kTentativasOperacao = 10;

qlonglong unidadeDesconto() { return calc::unidadeAtual(); }

const QString ksRotuloDataNegociacao = QStringLiteral("Data da Negociação");

QDate dataDaOperacao(long id)
{
    return calc::primeiroValor(QStringLiteral("SELECT DataEvento FROM TitulosNegociados WHERE TitulosNegociadosID = ?"),
                               {qlonglong(id)})
        .toDate();
}

QString marcadores(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

QVariantList chavesDosTitulos(const OperacaoDesconto& op)
{
    QVariantList v;
    for (const TituloDescontado& t : op.titulos) v << qlonglong(t.lancamentoId);
    return v;
}

// The first of the grid's titles that this operation may not take: not an open receivable of
// the unit, or linked to another operation. Read inside the save's transaction.
std::optional<QString> tituloIndisponivel(const OperacaoDesconto& op)
{
    for (const TituloDescontado& t : op.titulos) {
        const bool livre =
            calc::existeLinha(QStringLiteral(
                                  "SELECT 1 FROM Lancamento WHERE LancamentoID = ? AND UnidadeOperacionalID = ? AND "
                                  "SensoLancamentoID = 1 AND PagamentoDesconto IS NULL AND ((SituacaoID = 5 AND "
                                  "TitulosNegociadosID IS NULL) OR (SituacaoID = 10 AND TitulosNegociadosID = ?))"),
                              {qlonglong(t.lancamentoId), unidadeDesconto(), qlonglong(op.id)});
        if (!livre) return t.numeroDocumento.isEmpty() ? QString::number(t.lancamentoId) : t.numeroDocumento;
    }
    return std::nullopt;
}

int vincularTitulos(const OperacaoDesconto& op, long id, bool comCentroCusto, qint16 permissao)
{
    QVariantList p;
    if (comCentroCusto) p << qlonglong(op.centroCustoId);
    p << qlonglong(id) << chavesDosTitulos(op);
    return gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET %1TitulosNegociadosID = ?, SituacaoID = 10 "
                                        "WHERE LancamentoID IN (%2)")
                             .arg(comCentroCusto ? QStringLiteral("CentroCustoID = ?, ") : QString(),
                                  marcadores(op.titulos.size())),
                         permissao, false, p);
}

int liberarTitulos(long id, qint16 permissao)
{
    return gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET TitulosNegociadosID = Null, SituacaoID = 5 "
                                        "WHERE TitulosNegociadosID = ? AND SituacaoID = 10 AND "
                                        "PagamentoDesconto IS NULL"),
                         permissao, false, {qlonglong(id)});
}

int inserirOperacao(const OperacaoDesconto& op, long id, long juros, qint16 permissao)
{
    return gfExecutarSQL(
        QStringLiteral("INSERT INTO TitulosNegociados (UnidadeOperacionalID, CentroCustoID, TitulosNegociadosID, "
                       "DataEvento, CompradorID, PlanoContaID, BaixaAutomatica, LancamentoJuros, "
                       "ValorTitulosNegociados, ValorDesconto, ValorLiquido) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        permissao, false,
        {unidadeDesconto(), qlonglong(op.centroCustoId), qlonglong(id), op.data, qlonglong(op.compradorId),
         qlonglong(op.planoContaId), op.baixaAutomatica ? 1 : 0, qlonglong(juros), op.totalTitulos(),
         gfArredondar(op.desconto, 2), op.liquido()});
}

int inserirTituloJuros(const OperacaoDesconto& op, long id, long juros, qint16 permissao)
{
    const double desconto = gfArredondar(op.desconto, 2);
    return gfExecutarSQL(QStringLiteral(
                             "INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, LancamentoID, SituacaoID, "
                             "NotaFiscalID, TransacaoID, ContaCaixaID, ContaMovimentoID, SensoLancamentoID, "
                             "TipoLancamentoID, PlanoContaID, PessoaID, Descricao, NumeroDocumento, DataEmissao, "
                             "DataVencimento, DataBaixa, ValorOriginal, ValorBaixa, UsuarioInclusao, DataInclusao) "
                             "VALUES (?, ?, ?, 6, Null, Null, Null, Null, 2, 5, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         permissao, false,
                         {unidadeDesconto(), qlonglong(op.centroCustoId), qlonglong(juros), qlonglong(op.planoContaId),
                          qlonglong(op.compradorId), gfHistoricoJurosDesconto(id), QString::number(id), op.data,
                          op.data, op.data, desconto, desconto, qlonglong(glUsuarioID), gdtDataTrabalho});
}

comum::Resultado falhaDesconto() { return comum::Resultado::falha(comum::kErroGravacao); }

comum::Resultado inserir(OperacaoDesconto& op, qint16 permissao)
{
    if (auto t = tituloIndisponivel(op)) return comum::Resultado::falha(gfMensagemTituloIndisponivel(*t));
    for (int tentativa = 0; tentativa < kTentativasOperacao; ++tentativa) {
        const long id = gfPegarProximoID(QStringLiteral("TitulosNegociados"));
        const long juros = gfPegarProximoID(QStringLiteral("Lancamento"));
        int r = inserirOperacao(op, id, juros, permissao);
        if (r == kSqlChaveDuplicada) continue;
        if (r != kSqlExecutado) return falhaDesconto();
        r = inserirTituloJuros(op, id, juros, permissao);
        if (r == kSqlChaveDuplicada) {
            // The charge title's key was taken meanwhile: the operation row goes with this attempt.
            if (gfExecutarSQL(QStringLiteral("DELETE FROM TitulosNegociados WHERE TitulosNegociadosID = ?"), permissao,
                              false, {qlonglong(id)})
                != kSqlExecutado)
                return falhaDesconto();
            continue;
        }
        if (r != kSqlExecutado || vincularTitulos(op, id, false, permissao) != kSqlExecutado) return falhaDesconto();
        op.id = id;
        op.lancamentoJuros = juros;
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    }
    return falhaDesconto();
}

bool operacaoDaUnidade(long id)
{
    return calc::existeLinha(
        QStringLiteral("SELECT 1 FROM TitulosNegociados WHERE TitulosNegociadosID = ? AND UnidadeOperacionalID = ?"),
        {qlonglong(id), unidadeDesconto()});
}

// A title of the operation that has left situation 10 (settled, returned): the operation is history.
bool temTituloForaDeNegociacao(long id)
{
    return calc::existeLinha(QStringLiteral("SELECT 1 FROM Lancamento WHERE TitulosNegociadosID = ? AND "
                                            "PagamentoDesconto IS NULL AND SituacaoID <> 10"),
                             {qlonglong(id)});
}

comum::Resultado alterar(OperacaoDesconto& op, qint16 permissao)
{
    if (!operacaoDaUnidade(op.id))
        return comum::Resultado::falha(gfMensagemOperacaoInexistente(QString::number(op.id)));
    if (temTituloForaDeNegociacao(op.id)) return comum::Resultado::falha(ksOperacaoNaoAlteravel);
    const double desconto = gfArredondar(op.desconto, 2);
    if (liberarTitulos(op.id, permissao) != kSqlExecutado) return falhaDesconto();
    if (auto t = tituloIndisponivel(op)) return comum::Resultado::falha(gfMensagemTituloIndisponivel(*t));
    if (gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET CentroCustoID = ?, PessoaID = ?, PlanoContaID = ?, "
                                     "DataEmissao = ?, DataVencimento = ?, DataBaixa = ?, ValorOriginal = ?, "
                                     "ValorBaixa = ?, UsuarioAlteracao = ?, DataAlteracao = ? WHERE LancamentoID = ?"),
                      permissao, false,
                      {qlonglong(op.centroCustoId), qlonglong(op.compradorId), qlonglong(op.planoContaId), op.data,
                       op.data, op.data, desconto, desconto, qlonglong(glUsuarioID), gdtDataTrabalho,
                       qlonglong(op.lancamentoJuros)})
            != kSqlExecutado
        || vincularTitulos(op, op.id, true, permissao) != kSqlExecutado
        || gfExecutarSQL(QStringLiteral("UPDATE TitulosNegociados SET CentroCustoID = ?, DataEvento = ?, "
                                        "CompradorID = ?, PlanoContaID = ?, BaixaAutomatica = ?, "
                                        "ValorTitulosNegociados = ?, ValorDesconto = ?, ValorLiquido = ? "
                                        "WHERE TitulosNegociadosID = ?"),
                         permissao, false,
                         {qlonglong(op.centroCustoId), op.data, qlonglong(op.compradorId), qlonglong(op.planoContaId),
                          op.baixaAutomatica ? 1 : 0, op.totalTitulos(), desconto, op.liquido(), qlonglong(op.id)})
               != kSqlExecutado)
        return falhaDesconto();
    return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
}

TituloDescontado lerTituloDaLinha(db::Recordset& rs)
{
    TituloDescontado t;
    t.lancamentoId = long(rs[QStringLiteral("LancamentoID")].toLongLong());
    t.numeroDocumento = rs[QStringLiteral("NumeroDocumento")].toString();
    t.cpfCnpj = rs[QStringLiteral("CpfCnpj")].toString();
    t.nome = rs[QStringLiteral("Nome")].toString();
    t.emissao = rs[QStringLiteral("DataEmissao")].toDate();
    t.vencimento = rs[QStringLiteral("DataVencimento")].toDate();
    t.valor = rs[QStringLiteral("ValorOriginal")].toDouble();
    t.situacao = long(rs[QStringLiteral("SituacaoID")].toLongLong());
    return t;
}

const QString ksColunasTitulo =
    QStringLiteral("l.LancamentoID, l.NumeroDocumento, p.CpfCnpj, p.Nome, l.DataEmissao, l.DataVencimento, "
                   "l.ValorOriginal, l.SituacaoID FROM Lancamento l LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID");

} // namespace

double OperacaoDesconto::totalTitulos() const
{
    double soma = 0;
    for (const TituloDescontado& t : titulos) soma += t.valor;
    return gfArredondar(soma, 2);
}

double OperacaoDesconto::liquido() const { return gfArredondar(totalTitulos() - gfArredondar(desconto, 2), 2); }

bool OperacaoDesconto::alteravel() const
{
    for (const TituloDescontado& t : titulos)
        if (t.situacao != contas::kNegociado) return false;
    return true;
}

QString gfHistoricoJurosDesconto(long plOperacao)
{
    return QStringLiteral("Débito dos juros sobre desconto de títulos - Transação n.º ") + QString::number(plOperacao);
}

QString gfMensagemOperacaoInexistente(const QString& psNumero)
{
    return QStringLiteral("A Transação número ") + psNumero + QStringLiteral(" não existe no Banco de Dados.");
}

QString gfMensagemTituloIndisponivel(const QString& psNumero)
{
    return QStringLiteral("O título n.º ") + psNumero
           + QStringLiteral(" não está mais em aberto: já foi negociado em outra operação, baixado ou devolvido.");
}

int gfDiasAteVencimento(const QDate& pdtDe, const QDate& pdtVencimento)
{
    if (!pdtDe.isValid() || !pdtVencimento.isValid()) return 0;
    return int(pdtDe.daysTo(pdtVencimento));
}

std::optional<double> gfMediaTaxaJuros(double pdTotal, double pdDesconto)
{
    if (pdTotal == 0) return std::nullopt;
    return pdDesconto * 100 / pdTotal;
}

std::optional<double> gfMediaDias(const QList<int>& plDias)
{
    long soma = 0;
    for (int d : plDias) soma += d;
    if (soma == 0 || plDias.isEmpty()) return std::nullopt;
    return double(soma) / double(plDias.size());
}

QString gfTextoTaxaJuros(double pdTaxa)
{
    return gfTextoDecimal(pdTaxa, 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
}

QString gfTextoMediaDias(double pdMedia)
{
    return QString::number(pdMedia, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" dias");
}

std::optional<TituloDescontado> gfLerTituloParaDesconto(long plLancamentoId, const QDate& pdtNegociacao,
                                                        int* piEncontrados)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT ") + ksColunasTitulo
                                           + QStringLiteral(" WHERE l.LancamentoID = ? AND "
                                                            "l.UnidadeOperacionalID = ? AND l.SensoLancamentoID = 1"),
                                       {qlonglong(plLancamentoId), unidadeDesconto()});
    std::optional<TituloDescontado> primeiro;
    int n = 0;
    for (; !rs.eof(); rs.moveNext(), ++n)
        if (!primeiro) primeiro = lerTituloDaLinha(rs);
    if (piEncontrados) *piEncontrados = n;
    if (primeiro) primeiro->dias = gfDiasAteVencimento(pdtNegociacao, primeiro->vencimento);
    return primeiro;
}

std::optional<OperacaoDesconto> gfCarregarOperacaoDesconto(long plOperacao)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT t.TitulosNegociadosID, t.CentroCustoID, t.DataEvento, t.CompradorID, t.PlanoContaID, "
                       "t.BaixaAutomatica, t.ValorDesconto, t.LancamentoJuros, p.CpfCnpj, p.Nome, c.Descricao "
                       "FROM (TitulosNegociados t LEFT JOIN Pessoa p ON p.PessoaID = t.CompradorID) "
                       "LEFT JOIN PlanoConta c ON c.PlanoContaID = t.PlanoContaID "
                       "WHERE t.TitulosNegociadosID = ? AND t.UnidadeOperacionalID = ?"),
        {qlonglong(plOperacao), unidadeDesconto()});
    if (rs.eof()) return std::nullopt;
    OperacaoDesconto op;
    op.id = long(rs.campo(0).toLongLong());
    op.centroCustoId = long(rs.campo(1).toLongLong());
    op.data = rs.campo(2).toDate();
    op.compradorId = long(rs.campo(3).toLongLong());
    op.planoContaId = long(rs.campo(4).toLongLong());
    // A true stored as -1 shows ticked as well.
    op.baixaAutomatica = rs.campo(5).toLongLong() != 0;
    op.desconto = rs.campo(6).toDouble();
    op.lancamentoJuros = long(rs.campo(7).toLongLong());
    op.cpfCnpjComprador = rs.campo(8).toString();
    op.nomeComprador = rs.campo(9).toString();
    op.descricaoPlano = rs.campo(10).toString();
    rs.fechar();
    db::Recordset t = calc::consultar(QStringLiteral("SELECT ") + ksColunasTitulo
                                          + QStringLiteral(" WHERE l.TitulosNegociadosID = ? AND "
                                                           "l.PagamentoDesconto IS NULL AND "
                                                           "l.UnidadeOperacionalID = ?"),
                                      {qlonglong(plOperacao), unidadeDesconto()});
    for (; !t.eof(); t.moveNext()) {
        TituloDescontado d = lerTituloDaLinha(t);
        d.dias = gfDiasAteVencimento(d.emissao, d.vencimento);
        op.titulos.append(d);
    }
    return op;
}

comum::Resultado gfGravarOperacaoDesconto(OperacaoDesconto& op, qint16 piPermissao)
{
    if (op.titulos.isEmpty()) return comum::Resultado::falha(ksTotalNegociadoVazio);
    const long id = op.id, juros = op.lancamentoJuros;
    comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        // The charge title is settled on the negotiation date: neither it nor the stored one may be closed.
        for (const QDate& d : {op.data, op.id > 0 ? dataDaOperacao(op.id) : QDate()})
            if (comum::Resultado aberto =
                    comum::recusarMesFechado(d, ksRotuloDataNegociacao, QStringLiteral("txtDataTransacao"));
                !aberto)
                return aberto;
        return op.id > 0 ? alterar(op, piPermissao) : inserir(op, piPermissao);
    });
    if (!r) {
        op.id = id;
        op.lancamentoJuros = juros;
    }
    return r;
}

comum::Resultado gfExcluirOperacaoDesconto(long plOperacao, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (!operacaoDaUnidade(plOperacao))
            return comum::Resultado::falha(gfMensagemOperacaoInexistente(QString::number(plOperacao)));
        const bool temMovimentos =
            calc::existeLinha(QStringLiteral(
                                  "SELECT 1 FROM Lancamento WHERE PagamentoDesconto = ? OR DevolucaoTituloNegociado IN "
                                  "(SELECT LancamentoID FROM Lancamento WHERE TitulosNegociadosID = ? AND "
                                  "PagamentoDesconto IS NULL)"),
                              {qlonglong(plOperacao), qlonglong(plOperacao)});
        if (temMovimentos) return comum::Resultado::falha(ksOperacaoComMovimentos);
        if (comum::Resultado aberto = comum::recusarMesFechado(dataDaOperacao(plOperacao), ksRotuloDataNegociacao,
                                                               QStringLiteral("txtDataTransacao"));
            !aberto)
            return aberto;
        const long juros =
            long(calc::primeiroValor(QStringLiteral("SELECT LancamentoJuros FROM TitulosNegociados WHERE "
                                                    "TitulosNegociadosID = ?"),
                                     {qlonglong(plOperacao)})
                     .toLongLong());
        if (liberarTitulos(plOperacao, piPermissao) != kSqlExecutado
            || gfExecutarSQL(QStringLiteral("DELETE FROM Lancamento WHERE LancamentoID = ? AND TitulosNegociadosID "
                                            "IS NULL AND SensoLancamentoID = 2"),
                             piPermissao, false, {qlonglong(juros)})
                   != kSqlExecutado
            || gfExecutarSQL(QStringLiteral("DELETE FROM TitulosNegociados WHERE TitulosNegociadosID = ?"), piPermissao,
                             false, {qlonglong(plOperacao)})
                   != kSqlExecutado)
            return falhaDesconto();
        return comum::Resultado::sucesso(QStringLiteral("Exclusão efetuada com êxito."));
    });
}

} // namespace tesouraria
