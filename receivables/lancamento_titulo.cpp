#include "receivables/lancamento_titulo.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "receivables/baixa_titulo.h"
#include "common/mes_fechado.h"
#include "common/log_sistema.h"
#include "receivables/orcamento.h"
#include "receivables/titulos.h"

namespace contas {

namespace {

QVariant chaveLancamentoTitulo(long id) { return qlonglong(id); }

// The budget's refusal is kept for the screen, which shows it after the rollback.
bool orcamentoPermite(const DadosTitulo& t, std::optional<QString>& recusa)
{
    if (t.senso == kPagar) recusa = gfRecusaOrcamentoDespesa(t.centroCustoId, t.vencimento, gfArredondar(t.valor, 2));
    return !recusa;
}

comum::Resultado comRecusaOrcamento(comum::Resultado r, const std::optional<QString>& recusa)
{
    if (!r.ok && recusa) r.detalhe = *recusa;
    return r;
}

bool baixarAVista(const DadosTitulo& t, qint16 permissao)
{
    DadosBaixa b;
    b.lancamentoId = t.lancamentoId;
    b.contaCaixaId = t.contaCaixaId;
    b.contaMovimentoId = t.contaCaixaId > 0 ? 0 : t.contaMovimentoId;
    b.tipoLancamentoId = t.tipoDocumentoPagante;
    b.numeroDocumento = t.numeroDocumentoPagante;
    b.descricao = historicoBaixaAVista(t).left(kTamanhoHistorico);
    b.dataBaixa = t.vencimento;
    b.valor = t.valor;
    long id = 0;
    return inserirLinhaBaixa(b, permissao, &id) == kSqlExecutado;
}

const QString kRotuloEmissao = QStringLiteral("Data de Emissão");
const QString kCampoEmissao = QStringLiteral("txtDataLancamento");

QDate emissaoGuardada(long lancamentoId)
{
    return calc::primeiroValor(QStringLiteral("SELECT DataEmissao FROM Lancamento WHERE LancamentoID = ?"),
                               {chaveLancamentoTitulo(lancamentoId)})
        .toDate();
}

} // namespace

comum::Resultado recusarTituloFechado(const DadosTitulo& pdTitulo)
{
    if (comum::Resultado r = comum::recusarMesFechado(pdTitulo.emissao, kRotuloEmissao, kCampoEmissao); !r) return r;
    if (pdTitulo.aVista)
        return comum::recusarMesFechado(pdTitulo.vencimento, QStringLiteral("Data de Vencimento"),
                                        QStringLiteral("txtDataVencimento"));
    return comum::Resultado::sucesso();
}

QString historicoAutomatico(const QString& psTextoTipo, const QString& psNumero, const QString& psNome)
{
    return QStringLiteral("Valor Ref. ao ") + psTextoTipo + QStringLiteral(" N.º ") + psNumero + QStringLiteral(" - ")
           + psNome;
}

QString historicoBaixaAVista(const DadosTitulo& pdTitulo)
{
    return QStringLiteral("Pagto. cfe. ") + pdTitulo.textoTipo + QStringLiteral("/docto n.º ")
           + gfAparar(pdTitulo.numeroDocumento) + QStringLiteral(" - ") + pdTitulo.nomePessoa;
}

std::optional<TituloCarregado> carregarTitulo(long plLancamentoId, long plSenso)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT l.*, p.Nome, p.CpfCnpj, pc.Descricao AS DescricaoPlano, t.Descricao AS DescricaoTipo, "
                       "s.Descricao AS DescricaoSituacao "
                       "FROM (((Lancamento l LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID) "
                       "LEFT JOIN PlanoConta pc ON pc.PlanoContaID = l.PlanoContaID) "
                       "LEFT JOIN TipoLancamento t ON t.TipoLancamentoID = l.TipoLancamentoID) "
                       "LEFT JOIN Situacao s ON s.SituacaoID = l.SituacaoID "
                       "WHERE l.LancamentoID = ? AND l.TipoContaAcerto IS NULL AND l.SensoLancamentoID = ? "
                       "AND l.UnidadeOperacionalID = ?"),
        {chaveLancamentoTitulo(plLancamentoId), chaveLancamentoTitulo(plSenso), chaveLancamentoTitulo(unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    TituloCarregado t;
    t.lancamentoId = plLancamentoId;
    t.senso = plSenso;
    t.pessoaId = long(rs["PessoaID"].toLongLong());
    t.nomePessoa = rs["Nome"].toString();
    t.cpfCnpj = rs["CpfCnpj"].toString();
    t.planoContaId = long(rs["PlanoContaID"].toLongLong());
    t.descricaoPlano = t.planoContaId > 0 ? rs["DescricaoPlano"].toString() : QString();
    t.centroCustoId = long(rs["CentroCustoID"].toLongLong());
    t.tipoLancamentoId = long(rs["TipoLancamentoID"].toLongLong());
    t.textoTipo = rs["DescricaoTipo"].toString();
    t.numeroDocumento = rs["NumeroDocumento"].toString();
    t.descricao = rs["Descricao"].toString();
    t.emissao = rs["DataEmissao"].toDate();
    t.vencimento = rs["DataVencimento"].toDate();
    t.valor = gfTratarNuloNumero(rs["ValorOriginal"]);
    t.situacao = long(rs["SituacaoID"].toLongLong());
    t.textoSituacao = rs["DescricaoSituacao"].toString();
    return t;
}

long tituloComMesmoNumero(const DadosTitulo& pdTitulo)
{
    return long(
        calc::primeiroValor(QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE PessoaID = ? AND "
                                           "NumeroDocumento = ? AND SensoLancamentoID = ? AND "
                                           "UnidadeOperacionalID = ? AND LancamentoID <> ? ORDER BY LancamentoID"),
                            {chaveLancamentoTitulo(pdTitulo.pessoaId), gfAparar(pdTitulo.numeroDocumento),
                             chaveLancamentoTitulo(pdTitulo.senso), chaveLancamentoTitulo(unidadeAtual()),
                             chaveLancamentoTitulo(pdTitulo.lancamentoId)})
            .toLongLong());
}

comum::Resultado inserirTitulo(DadosTitulo& pdTitulo, const QString& psTela, qint16 piPermissao)
{
    const double valor = gfArredondar(pdTitulo.valor, 2);
    const long situacao = situacaoNovoTitulo(pdTitulo.aVista, pdTitulo.vencimento, gdtDataTrabalho);
    long novo = 0;
    std::optional<QString> recusa;
    comum::Resultado fechado;
    const comum::Resultado gravou = comRecusaOrcamento(
        comum::gravarEmTransacao([&] {
            fechado = recusarTituloFechado(pdTitulo);
            if (!fechado) return false;
            const int r = gfInserirComNovoID(
                QStringLiteral("Lancamento"),
                [&](long id) {
                    return gfExecutarSQL(
                        QStringLiteral(
                            "INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, LancamentoID, "
                            "SituacaoID, ValorOriginalSaldo, NotaFiscalID, TransacaoID, ContaMovimentoID, "
                            "SensoLancamentoID, TipoLancamentoID, PlanoContaID, PessoaID, Descricao, "
                            "NumeroDocumento, DataEmissao, DataVencimento, ValorOriginal, UsuarioInclusao, "
                            "DataInclusao) VALUES (?, ?, ?, ?, ?, Null, Null, Null, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        piPermissao, false,
                        {chaveLancamentoTitulo(unidadeAtual()), chaveLancamentoTitulo(pdTitulo.centroCustoId),
                         chaveLancamentoTitulo(id), chaveLancamentoTitulo(situacao), pdTitulo.aVista ? 0.0 : valor,
                         chaveLancamentoTitulo(pdTitulo.senso), idOuNulo(pdTitulo.tipoLancamentoId),
                         idOuNulo(pdTitulo.planoContaId), pessoaOuNulo(pdTitulo.pessoaId),
                         textoOuNulo(pdTitulo.descricao), textoOuNulo(pdTitulo.numeroDocumento), pdTitulo.emissao,
                         pdTitulo.vencimento, valor, chaveLancamentoTitulo(glUsuarioID), gdtDataTrabalho});
                },
                &novo);
            if (r != kSqlExecutado || !orcamentoPermite(pdTitulo, recusa)) return false;
            if (gfGravarLogSistema(psTela, QStringLiteral("INCLUIR"), pdTitulo.emissao, novo, valor, pdTitulo.descricao)
                != kSqlExecutado)
                return false;
            DadosTitulo gravado = pdTitulo;
            gravado.lancamentoId = novo;
            // Status 6 stands only with the settlement that pays it.
            return !pdTitulo.aVista || baixarAVista(gravado, piPermissao);
        }),
        recusa);
    if (!fechado) return fechado;
    if (gravou.ok) pdTitulo.lancamentoId = novo;
    return gravou;
}

comum::Resultado alterarTitulo(const DadosTitulo& pdTitulo, const QString& psTela, qint16 piPermissao)
{
    const double valor = gfArredondar(pdTitulo.valor, 2);
    const std::optional<TituloCarregado> antes = carregarTitulo(pdTitulo.lancamentoId, pdTitulo.senso);
    if (antes && tituloEditavel(antes->situacao) && valor < gfSomarBaixasLancamento(pdTitulo.lancamentoId)) {
        return comum::Resultado::atencao(QStringLiteral("O valor total baixado é superior ao original lançado."));
    }
    std::optional<QString> recusa;
    comum::Resultado fechado;
    const comum::Resultado gravou = comRecusaOrcamento(
        comum::gravarEmTransacao([&] {
            // Read again inside the transaction: the title must still be this unit's and editable.
            const std::optional<TituloCarregado> atual = carregarTitulo(pdTitulo.lancamentoId, pdTitulo.senso);
            if (!atual || !tituloEditavel(atual->situacao)) return false;
            // Neither the stored emission nor the new one may lie in a closed month.
            fechado = comum::recusarMesFechado(emissaoGuardada(pdTitulo.lancamentoId), kRotuloEmissao, kCampoEmissao);
            if (fechado) fechado = recusarTituloFechado(pdTitulo);
            if (!fechado) return false;
            const double baixado = gfSomarBaixasLancamento(pdTitulo.lancamentoId);
            const double saldo = saldoTitulo(valor, baixado);
            if (saldo < 0) return false;
            const long situacao =
                baixado > 0 && saldo <= 0 ? kPago : situacaoPorVencimento(pdTitulo.vencimento, gdtDataTrabalho);
            if (gfExecutarSQL(
                    QStringLiteral(
                        "UPDATE Lancamento SET SensoLancamentoID = ?, CentroCustoID = ?, UnidadeOperacionalID = ?, "
                        "TipoLancamentoID = ?, SituacaoID = ?, PlanoContaID = ?, PessoaID = ?, Descricao = ?, "
                        "NumeroDocumento = ?, DataEmissao = ?, DataVencimento = ?, ValorOriginal = ?, "
                        "ValorOriginalSaldo = ?, UsuarioAlteracao = ?, DataAlteracao = ? WHERE LancamentoID = ?"),
                    piPermissao, false,
                    {chaveLancamentoTitulo(pdTitulo.senso), chaveLancamentoTitulo(pdTitulo.centroCustoId),
                     chaveLancamentoTitulo(unidadeAtual()), idOuNulo(pdTitulo.tipoLancamentoId),
                     chaveLancamentoTitulo(situacao), idOuNulo(pdTitulo.planoContaId), pessoaOuNulo(pdTitulo.pessoaId),
                     textoOuNulo(pdTitulo.descricao), textoOuNulo(pdTitulo.numeroDocumento), pdTitulo.emissao,
                     pdTitulo.vencimento, valor, saldo, chaveLancamentoTitulo(glUsuarioID), gdtDataTrabalho,
                     chaveLancamentoTitulo(pdTitulo.lancamentoId)})
                != kSqlExecutado)
                return false;
            if (!orcamentoPermite(pdTitulo, recusa)) return false;
            return gfGravarLogSistema(psTela, QStringLiteral("ALTERAR"), pdTitulo.emissao, pdTitulo.lancamentoId, valor,
                                      pdTitulo.descricao)
                   == kSqlExecutado;
        }),
        recusa);
    return fechado ? gravou : fechado;
}

comum::Resultado excluirTitulo(long plLancamentoId, const QString& psTela, qint16 piPermissao)
{
    comum::Resultado fechado;
    const comum::Resultado excluiu = comum::gravarEmTransacao(
        [&] {
            db::Recordset rs =
                calc::consultar(QStringLiteral(
                                    "SELECT SituacaoID, DataEmissao, ValorOriginal, Descricao FROM Lancamento WHERE "
                                    "LancamentoID = ? AND UnidadeOperacionalID = ? AND TipoContaAcerto IS NULL"),
                                {chaveLancamentoTitulo(plLancamentoId), chaveLancamentoTitulo(unidadeAtual())});
            if (rs.eof() || !tituloEditavel(long(rs["SituacaoID"].toLongLong()))) return false;
            const QDate emissao = rs["DataEmissao"].toDate();
            const double valor = gfTratarNuloNumero(rs["ValorOriginal"]);
            const QString descricao = rs["Descricao"].toString();
            rs.fechar();
            fechado = comum::recusarMesFechado(emissao, kRotuloEmissao, kCampoEmissao);
            if (!fechado) return false;
            if (gfExecutarSQL(QStringLiteral(
                                  "DELETE FROM Lancamento WHERE LancamentoID = ? AND UnidadeOperacionalID = ?"),
                              piPermissao, false,
                              {chaveLancamentoTitulo(plLancamentoId), chaveLancamentoTitulo(unidadeAtual())})
                != kSqlExecutado)
                return false;
            return gfGravarLogSistema(psTela, QStringLiteral("EXCLUIR"), emissao, plLancamentoId, valor, descricao)
                   == kSqlExecutado;
        },
        comum::kErroExclusao);
    return fechado ? excluiu : fechado;
}

QString numeroParcela(const QString& psNumero, int piParcela)
{
    return psNumero + QChar('/') + QString::number(piParcela).rightJustified(2, QChar('0'));
}

comum::Resultado parcelarTitulo(const DadosTitulo& pdTitulo, const QString& psTela, qint16 piPermissao,
                                const ConfirmarParcela& pfConfirmar, QList<long>* plIds)
{
    const QString numero = gfAparar(pdTitulo.numeroDocumento);
    Parcela proposta{1, pdTitulo.valor, pdTitulo.vencimento, numeroParcela(numero, 1), 0, 0};
    std::optional<Parcela> confirmada = pfConfirmar(proposta);
    // Leaving the dialog is no failure to report.
    if (!confirmada) return comum::Resultado::falha({});
    const int quantidade = confirmada->quantidade;
    const int intervalo = confirmada->intervalo;
    for (int i = 1; i <= quantidade; ++i) {
        if (i > 1) {
            proposta = {i,
                        confirmada->valor,
                        confirmada->vencimento.addDays(intervalo),
                        numeroParcela(numero, i),
                        quantidade,
                        intervalo};
            confirmada = pfConfirmar(proposta);
            if (!confirmada) return comum::Resultado::falha({});
        }
        DadosTitulo parcela = pdTitulo;
        parcela.lancamentoId = 0;
        parcela.valor = confirmada->valor;
        parcela.vencimento = confirmada->vencimento;
        parcela.numeroDocumento = confirmada->numeroDocumento;
        const comum::Resultado r = inserirTitulo(parcela, psTela, piPermissao);
        if (!r.ok) return r;
        if (plIds) plIds->append(parcela.lancamentoId);
    }
    return comum::Resultado::sucesso();
}

int inserirTituloDocumento(const TituloDocumento& pdTitulo, qint16 piPermissao, long* plChave)
{
    // A contract's or a loan's title is issued on its document's date: none in a closed month.
    if (!comum::exigirMesAberto(pdTitulo.emissao)) return kSqlErro;
    const double valor = gfArredondar(pdTitulo.valor, 2);
    return gfInserirComNovoID(
        QStringLiteral("Lancamento"),
        [&](long id) {
            const QString numero = pdTitulo.numeroDocumento ? pdTitulo.numeroDocumento(id) : QString();
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, LancamentoID, ContratoID, "
                               "CondicaoPagamentoID, SituacaoID, NotaFiscalID, TransacaoID, ContaMovimentoID, "
                               "SensoLancamentoID, TipoLancamentoID, PlanoContaID, PessoaID, Descricao, "
                               "NumeroDocumento, DataEmissao, DataVencimento, ValorOriginal, ValorOriginalSaldo, "
                               "UsuarioInclusao, DataInclusao, Conciliado, CapitalGiroID, NumeroParcela, "
                               "ValorParcelaJuros, Acrescimo, LancamentoPrincipalId, TipoContaAcerto) "
                               "VALUES (?, ?, ?, ?, ?, ?, Null, Null, Null, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
                piPermissao, false,
                {chaveLancamentoTitulo(unidadeAtual()),
                 idOuNulo(pdTitulo.centroCustoId),
                 chaveLancamentoTitulo(id),
                 idOuNulo(pdTitulo.contratoId),
                 pdTitulo.condicaoPagamentoId != 0 ? chaveLancamentoTitulo(pdTitulo.condicaoPagamentoId) : QVariant(),
                 chaveLancamentoTitulo(pdTitulo.situacao),
                 chaveLancamentoTitulo(pdTitulo.senso),
                 idOuNulo(pdTitulo.tipoLancamentoId),
                 idOuNulo(pdTitulo.planoContaId),
                 pessoaOuNulo(pdTitulo.pessoaId),
                 textoOuNulo(pdTitulo.descricao.left(kTamanhoHistorico)),
                 textoOuNulo(numero),
                 pdTitulo.emissao,
                 pdTitulo.vencimento,
                 valor,
                 valor,
                 chaveLancamentoTitulo(glUsuarioID),
                 gdtDataTrabalho,
                 idOuNulo(pdTitulo.capitalGiroId),
                 pdTitulo.numeroParcela > 0 ? QVariant(pdTitulo.numeroParcela) : QVariant(),
                 pdTitulo.valorParcelaJuros ? QVariant(gfArredondar(*pdTitulo.valorParcelaJuros, 2)) : QVariant(),
                 pdTitulo.acrescimo ? QVariant(gfArredondar(*pdTitulo.acrescimo, 2)) : QVariant(),
                 idOuNulo(pdTitulo.lancamentoPrincipalId),
                 pdTitulo.lancamentoPrincipalId > 0 ? QVariant(1) : QVariant()});
        },
        plChave);
}

} // namespace contas
