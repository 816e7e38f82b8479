#include "treasury/emprestimos.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "receivables/baixa_titulo.h"
#include "receivables/lancamento_titulo.h"
#include "common/mes_fechado.h"
#include "receivables/titulos.h"

namespace tesouraria {

namespace {

constexpr long kTipoContaCorrenteEmprestimo = 4; // "Conta Corrente": the credit and its settlement

QVariant chaveEmprestimo(long id) { return qlonglong(id); }
qlonglong unidadeEmprestimo() { return calc::unidadeAtual(); }

// The credit is a movement on its date: neither a new date nor the stored one may lie in a closed month.
comum::Resultado creditoAberto(const QDate& data, long id)
{
    const QDate guardada =
        id > 0 ? calc::primeiroValor(QStringLiteral("SELECT Data FROM CapitalGiro WHERE CapitalGiroID = ?"),
                                     {chaveEmprestimo(id)})
                     .toDate()
               : QDate();
    for (const QDate& d : {data, guardada})
        if (comum::Resultado aberto = comum::recusarMesFechado(d, QStringLiteral("Data do Crédito em Conta"),
                                                               QStringLiteral("txtDataTransacao"));
            !aberto)
            return aberto;
    return comum::Resultado::sucesso();
}

QString doisDigitos(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

bool emprestimoDaUnidade(long id)
{
    return calc::existeLinha(QStringLiteral(
                                 "SELECT 1 FROM CapitalGiro WHERE CapitalGiroID = ? AND UnidadeOperacionalID = ?"),
                             {chaveEmprestimo(id), unidadeEmprestimo()});
}

// Charges first: they point at their principal.
bool removerTitulosEmprestimo(long id, qint16 permissao)
{
    const QVariantList p{chaveEmprestimo(id), unidadeEmprestimo()};
    return gfExecutarSQL(QStringLiteral("DELETE FROM LancamentoBaixas WHERE LancamentoID IN (SELECT LancamentoID "
                                        "FROM Lancamento WHERE CapitalGiroID = ? AND UnidadeOperacionalID = ?)"),
                         permissao, false, p)
               == kSqlExecutado
           && gfExecutarSQL(QStringLiteral("DELETE FROM Lancamento WHERE CapitalGiroID = ? AND UnidadeOperacionalID "
                                           "= ? AND LancamentoPrincipalId IS NOT NULL"),
                            permissao, false, p)
                  == kSqlExecutado
           && gfExecutarSQL(QStringLiteral(
                                "DELETE FROM Lancamento WHERE CapitalGiroID = ? AND UnidadeOperacionalID = ?"),
                            permissao, false, p)
                  == kSqlExecutado;
}

contas::TituloDocumento tituloBase(const Emprestimo& e)
{
    contas::TituloDocumento t;
    t.capitalGiroId = e.id;
    t.centroCustoId = e.centroCustoId;
    t.pessoaId = e.pessoaId;
    t.emissao = e.data;
    return t;
}

bool gerarCredito(const Emprestimo& e, const QString& numeroMostrado, qint16 permissao)
{
    contas::TituloDocumento t = tituloBase(e);
    t.senso = contas::kReceber;
    t.situacao = contas::kPago;
    t.tipoLancamentoId = kTipoContaCorrenteEmprestimo;
    t.planoContaId = e.planoCredito;
    t.descricao = gfHistoricoCreditoEmprestimo(e, numeroMostrado);
    t.numeroDocumento = [n = e.numeroContrato](long) { return n; };
    t.vencimento = e.data;
    t.valor = gfArredondar(e.valorCredito, 2);
    long credito = 0;
    if (contas::inserirTituloDocumento(t, permissao, &credito) != kSqlExecutado) return false;
    contas::DadosBaixa b;
    b.lancamentoId = credito;
    (e.conta.tipo == TipoConta::Caixa ? b.contaCaixaId : b.contaMovimentoId) = e.conta.id;
    b.tipoLancamentoId = kTipoContaCorrenteEmprestimo;
    b.numeroDocumento = QStringLiteral("TEF-") + e.numeroContrato;
    b.descricao = t.descricao.left(contas::kTamanhoHistorico);
    b.dataBaixa = e.data;
    b.valor = t.valor;
    long baixa = 0;
    return contas::inserirLinhaBaixa(b, permissao, &baixa) == kSqlExecutado
           && contas::atualizarSituacaoESaldo(credito, permissao);
}

bool gerarParcelas(const Emprestimo& e, qint16 permissao)
{
    for (const ParcelaEmprestimo& p :
         gfDividirEmprestimo(e.valorCredito, e.valorCadaParcela, e.quantidade, e.primeiroVencimento, e.dias)) {
        contas::TituloDocumento t = tituloBase(e);
        t.senso = contas::kPagar;
        t.situacao = p.vencimento < gdtDataTrabalho ? contas::kAtrasado : contas::kPrevisto;
        t.tipoLancamentoId = e.tipoPagamentoId;
        t.planoContaId = e.planoPrincipal;
        t.descricao = gfHistoricoParcelaEmprestimo(e, p.numero);
        const QString documento = gfDocumentoParcelaEmprestimo(e.numeroContrato, p.numero);
        t.numeroDocumento = [documento](long) { return documento; };
        t.vencimento = p.vencimento;
        t.valor = p.principal;
        t.numeroParcela = p.numero;
        t.valorParcelaJuros = p.encargos;
        long principal = 0;
        if (contas::inserirTituloDocumento(t, permissao, &principal) != kSqlExecutado) return false;

        t.situacao = contas::kPrevisto;
        t.planoContaId = e.planoJuros;
        t.descricao += QStringLiteral(" - Encargos");
        t.valor = p.encargos;
        t.acrescimo = p.encargos;
        t.numeroParcela = 0;
        t.valorParcelaJuros.reset();
        t.lancamentoPrincipalId = principal;
        if (contas::inserirTituloDocumento(t, permissao) != kSqlExecutado) return false;
    }
    return true;
}

QVariantList colunasEmprestimo(const Emprestimo& e, const FigurasEmprestimo& f)
{
    const bool caixa = e.conta.tipo == TipoConta::Caixa;
    return {contas::pessoaOuNulo(e.pessoaId),
            contas::idOuNulo(e.centroCustoId),
            e.data,
            e.descricao,
            e.numeroContrato,
            caixa ? 1 : 2,
            caixa ? QVariant(qlonglong(e.conta.id)) : QVariant(),
            caixa ? QVariant() : QVariant(qlonglong(e.conta.id)),
            e.baixaAutomatica ? 1 : 2,
            contas::idOuNulo(e.tipoPagamentoId),
            gfArredondar(e.valorCadaParcela, 2),
            gfArredondar(e.valorCredito, 2),
            contas::idOuNulo(e.planoCredito),
            e.quantidade,
            f.encargos,
            contas::idOuNulo(e.planoJuros),
            e.dias,
            f.total,
            contas::idOuNulo(e.planoPrincipal),
            e.primeiroVencimento,
            f.taxa};
}

const QString ksColunasCapitalGiro =
    QStringLiteral("PessoaId, CentroCustoId, Data, Descricao, NumeroContrato, TipoConta, ContaCaixaID, "
                   "ContaMovimentoID, BaixaAutomatica, TipoPagamentoId, ValorCadaParcela, ValorCredito, "
                   "PlanoContaCreditoID, QuantidadeParcela, ValorJuros, PlanoContaJurosID, DiasEntreVencimentos, "
                   "ValorBrutoCredito, PlanoContaBrutoCredito, DataPrimeiroVencimento, TaxaRealJuros");

int inserirContrato(const Emprestimo& e, const FigurasEmprestimo& f, qint16 permissao, long* novo)
{
    return gfInserirComNovoID(
        QStringLiteral("CapitalGiro"),
        [&](long id) {
            QVariantList p{chaveEmprestimo(id), unidadeEmprestimo()};
            p << colunasEmprestimo(e, f) << chaveEmprestimo(glUsuarioID) << gdtDataTrabalho;
            return gfExecutarSQL(QStringLiteral("INSERT INTO CapitalGiro (CapitalGiroID, UnidadeOperacionalID, ")
                                     + ksColunasCapitalGiro
                                     + QStringLiteral(", UsuarioInclusao, DataInclusao) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                                      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 permissao, false, p);
        },
        novo);
}

int alterarContrato(const Emprestimo& e, const FigurasEmprestimo& f, qint16 permissao)
{
    QString atribuicoes;
    for (const QString& c : ksColunasCapitalGiro.split(QStringLiteral(", ")))
        atribuicoes += c + QStringLiteral(" = ?, ");
    QVariantList p = colunasEmprestimo(e, f);
    p << chaveEmprestimo(glUsuarioID) << gdtDataTrabalho << chaveEmprestimo(e.id) << unidadeEmprestimo();
    return gfExecutarSQL(QStringLiteral("UPDATE CapitalGiro SET ") + atribuicoes
                             + QStringLiteral("UsuarioAlteracao = ?, DataAlteracao = ? WHERE CapitalGiroID = ? AND "
                                              "UnidadeOperacionalID = ?"),
                         permissao, false, p);
}

QString descricaoPorId(const QString& tabela, const QString& coluna, long id)
{
    if (id <= 0) return {};
    return calc::primeiroValor(QStringLiteral("SELECT Descricao FROM ") + tabela + QStringLiteral(" WHERE ") + coluna
                                   + QStringLiteral(" = ?"),
                               {chaveEmprestimo(id)})
        .toString();
}

} // namespace

FigurasEmprestimo gfCalcularEmprestimo(double pdCredito, double pdParcela, int piQuantidade)
{
    FigurasEmprestimo f;
    f.total = gfArredondar(pdParcela * piQuantidade, 2);
    f.encargos = gfArredondar(f.total - pdCredito, 2);
    f.taxa = pdCredito > 0 ? gfArredondar(f.encargos * 100 / pdCredito, 2) : 0;
    return f;
}

QList<ParcelaEmprestimo> gfDividirEmprestimo(double pdCredito, double pdParcela, int piQuantidade,
                                             const QDate& pdtPrimeiro, int piDias)
{
    QList<ParcelaEmprestimo> parcelas;
    if (piQuantidade < 1) return parcelas;
    const double principal = gfArredondar(pdCredito / piQuantidade, 2);
    const double encargos = gfArredondar(pdParcela - principal, 2);
    const double primeiro = gfArredondar(pdCredito - principal * (piQuantidade - 1), 2);
    QDate vencimento = pdtPrimeiro;
    for (int i = 1; i <= piQuantidade; ++i) {
        if (i > 1) vencimento = vencimento.addDays(piDias);
        if (i == 1)
            parcelas.append({i, primeiro, gfArredondar(pdParcela - primeiro, 2), vencimento});
        else
            parcelas.append({i, principal, encargos, vencimento});
    }
    return parcelas;
}

QString gfHistoricoCreditoEmprestimo(const Emprestimo& e, const QString& psNumeroMostrado)
{
    return QStringLiteral("Crédito ") + e.descricao + QStringLiteral(" referente contrato   no. ") + e.numeroContrato
           + QStringLiteral(" - Capital de Giro: ") + psNumeroMostrado;
}

QString gfHistoricoParcelaEmprestimo(const Emprestimo& e, int piParcela)
{
    return e.descricao + QStringLiteral(" Contrato Nº ") + e.numeroContrato + QStringLiteral(" - Parcela ")
           + doisDigitos(piParcela) + QLatin1Char('/') + QString::number(e.quantidade);
}

QString gfDocumentoParcelaEmprestimo(const QString& psNumeroContrato, int piParcela)
{
    return psNumeroContrato + QLatin1Char('/') + doisDigitos(piParcela);
}

QString gfMensagemEmprestimoInexistente(const QString& psNumero)
{
    return QStringLiteral("Transação número ") + psNumero + QStringLiteral(" não existe no Banco de Dados.");
}

std::optional<Emprestimo> gfCarregarEmprestimo(long plId)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT c.*, p.Nome, p.CpfCnpj FROM CapitalGiro c LEFT JOIN Pessoa p ON p.PessoaID = "
                            "c.PessoaId WHERE c.CapitalGiroID = ? AND c.UnidadeOperacionalID = ?"),
                        {chaveEmprestimo(plId), unidadeEmprestimo()});
    if (rs.eof()) return std::nullopt;
    auto id = [&rs](const char* c) { return long(rs[QLatin1String(c)].toLongLong()); };
    auto valor = [&rs](const char* c) { return gfTratarNuloNumero(rs[QLatin1String(c)]); };
    Emprestimo e;
    e.id = plId;
    e.centroCustoId = id("CentroCustoId");
    e.pessoaId = id("PessoaId");
    e.nomePessoa = rs["Nome"].toString();
    e.cpfCnpj = rs["CpfCnpj"].toString();
    e.data = rs["Data"].toDate();
    e.descricao = rs["Descricao"].toString();
    e.numeroContrato = rs["NumeroContrato"].toString();
    const bool caixa = id("TipoConta") == 1;
    e.conta = {caixa ? TipoConta::Caixa : TipoConta::Banco, caixa ? id("ContaCaixaID") : id("ContaMovimentoID")};
    e.baixaAutomatica = id("BaixaAutomatica") == 1;
    e.tipoPagamentoId = id("TipoPagamentoId");
    e.valorCadaParcela = valor("ValorCadaParcela");
    e.valorCredito = valor("ValorCredito");
    e.planoCredito = id("PlanoContaCreditoID");
    e.planoJuros = id("PlanoContaJurosID");
    e.planoPrincipal = id("PlanoContaBrutoCredito");
    e.quantidade = int(id("QuantidadeParcela"));
    e.dias = int(id("DiasEntreVencimentos"));
    e.primeiroVencimento = rs["DataPrimeiroVencimento"].toDate();
    e.valorBruto = valor("ValorBrutoCredito");
    e.valorJuros = valor("ValorJuros");
    e.taxaJuros = valor("TaxaRealJuros");
    rs.fechar();
    e.descricaoConta = contas::descricaoConta(caixa ? e.conta.id : 0, caixa ? 0 : e.conta.id);
    e.descricaoCentro = descricaoPorId(QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"), e.centroCustoId);
    e.descricaoTipo =
        descricaoPorId(QStringLiteral("TipoLancamento"), QStringLiteral("TipoLancamentoID"), e.tipoPagamentoId);
    e.descricaoPlanoCredito =
        descricaoPorId(QStringLiteral("PlanoConta"), QStringLiteral("PlanoContaID"), e.planoCredito);
    e.descricaoPlanoJuros = descricaoPorId(QStringLiteral("PlanoConta"), QStringLiteral("PlanoContaID"), e.planoJuros);
    e.descricaoPlanoPrincipal =
        descricaoPorId(QStringLiteral("PlanoConta"), QStringLiteral("PlanoContaID"), e.planoPrincipal);
    return e;
}

QList<ParcelaDoEmprestimo> gfParcelasEmprestimo(long plId)
{
    QList<ParcelaDoEmprestimo> parcelas;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT l.LancamentoID, l.NumeroParcela, l.NumeroDocumento, l.ValorOriginal, "
                       "l.ValorParcelaJuros, l.DataVencimento, l.SituacaoID, s.Descricao FROM Lancamento l LEFT JOIN "
                       "Situacao s ON s.SituacaoID = l.SituacaoID WHERE l.CapitalGiroID = ? AND "
                       "l.UnidadeOperacionalID = ? AND l.SensoLancamentoID = 2 AND l.TipoContaAcerto IS NULL "
                       "ORDER BY l.NumeroParcela"),
        {chaveEmprestimo(plId), unidadeEmprestimo()});
    for (; !rs.eof(); rs.moveNext()) {
        ParcelaDoEmprestimo p;
        p.lancamentoId = long(rs.campo(0).toLongLong());
        p.numero = int(rs.campo(1).toLongLong());
        p.numeroDocumento = rs.campo(2).toString();
        p.principal = gfTratarNuloNumero(rs.campo(3));
        p.encargos = gfTratarNuloNumero(rs.campo(4));
        p.vencimento = rs.campo(5).toDate();
        p.situacao = long(rs.campo(6).toLongLong());
        p.textoSituacao = rs.campo(7).toString();
        parcelas.append(p);
    }
    return parcelas;
}

bool gfEmprestimoComBaixas(long plId)
{
    return calc::existeLinha(
        QStringLiteral("SELECT 1 FROM Lancamento l WHERE l.CapitalGiroID = ? AND l.UnidadeOperacionalID = ? AND "
                       "l.SensoLancamentoID = 2 AND (l.SituacaoID = 6 OR EXISTS (SELECT 1 FROM LancamentoBaixas b "
                       "WHERE b.LancamentoID = l.LancamentoID))"),
        {chaveEmprestimo(plId), unidadeEmprestimo()});
}

comum::Resultado gfGravarEmprestimo(Emprestimo& e, qint16 piPermissao)
{
    if (e.quantidade < 1)
        return comum::Resultado::falha(ksQuantidadeParcelasInvalida, QStringLiteral("txtQuantidadeParcelas"));
    // A credit or an installment below zero would turn the money around; days below zero
    // would make each installment fall due before the one it follows.
    const struct {
        double valor;
        const char* campo;
        const char* rotulo;
    } naoNegativos[] = {{e.valorCredito, "txtValorCredito", "Valor Crédito em Conta"},
                        {e.valorCadaParcela, "txtValorParcela", "Valor de Cada Parcela"},
                        {double(e.dias), "txtDias", "Dias entre Vencimentos"}};
    for (const auto& n : naoNegativos)
        if (gfArredondar(n.valor, 2) < 0)
            return comum::Resultado::falha(QStringLiteral("O campo \"") + QString::fromUtf8(n.rotulo)
                                               + QStringLiteral("\" não pode ser negativo."),
                                           QString::fromLatin1(n.campo));
    const FigurasEmprestimo f = gfCalcularEmprestimo(e.valorCredito, e.valorCadaParcela, e.quantidade);
    const long anterior = e.id;
    Emprestimo gravado = e;
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (comum::Resultado aberto = creditoAberto(gravado.data, gravado.id); !aberto) return aberto;
        QString numeroMostrado;
        if (gravado.id > 0) {
            if (!emprestimoDaUnidade(gravado.id))
                return comum::Resultado::falha(gfMensagemEmprestimoInexistente(QString::number(gravado.id)));
            if (gfEmprestimoComBaixas(gravado.id)) return comum::Resultado::falha(ksEmprestimoComBaixas);
            if (alterarContrato(gravado, f, piPermissao) != kSqlExecutado)
                return comum::Resultado::falha(comum::kErroGravacao);
            numeroMostrado = QString::number(gravado.id).rightJustified(6, QLatin1Char('0'));
        } else {
            long novo = 0;
            if (inserirContrato(gravado, f, piPermissao, &novo) != kSqlExecutado)
                return comum::Resultado::falha(comum::kErroGravacao);
            gravado.id = novo;
            numeroMostrado = QString::number(novo);
        }
        if (!removerTitulosEmprestimo(gravado.id, piPermissao) || !gerarCredito(gravado, numeroMostrado, piPermissao)
            || !gerarParcelas(gravado, piPermissao))
            return comum::Resultado::falha(comum::kErroGravacao);
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
    e.id = r.ok ? gravado.id : anterior;
    if (r.ok) {
        e.valorBruto = f.total;
        e.valorJuros = f.encargos;
        e.taxaJuros = f.taxa;
    }
    return r;
}

comum::Resultado gfExcluirEmprestimo(long plId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&]() -> comum::Resultado {
            if (!emprestimoDaUnidade(plId))
                return comum::Resultado::falha(gfMensagemEmprestimoInexistente(QString::number(plId)));
            if (gfEmprestimoComBaixas(plId)) return comum::Resultado::falha(ksEmprestimoComBaixas);
            if (comum::Resultado aberto = creditoAberto(QDate(), plId); !aberto) return aberto;
            if (!removerTitulosEmprestimo(plId, piPermissao)
                || gfExecutarSQL(QStringLiteral(
                                     "DELETE FROM CapitalGiro WHERE CapitalGiroID = ? AND UnidadeOperacionalID = ?"),
                                 piPermissao, false, {chaveEmprestimo(plId), unidadeEmprestimo()})
                       != kSqlExecutado)
                return comum::Resultado::falha(comum::kErroExclusao);
            return comum::Resultado::sucesso(QStringLiteral("Exclusão efetuada com êxito."));
        },
        comum::kErroExclusao);
}

QList<LinhaEmprestimo> gfListarEmprestimos(long plPessoaId)
{
    QList<LinhaEmprestimo> linhas;
    QVariantList p{unidadeEmprestimo()};
    QString filtro;
    if (plPessoaId > 0) {
        filtro = QStringLiteral(" AND c.PessoaId = ?");
        p << qlonglong(plPessoaId);
    }
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT c.CapitalGiroID, c.Data, c.PessoaId, p.Nome, c.NumeroContrato, c.ValorBrutoCredito "
                            "FROM CapitalGiro c LEFT JOIN Pessoa p ON p.PessoaID = c.PessoaId WHERE "
                            "c.UnidadeOperacionalID = ?")
                            + filtro + QStringLiteral(" ORDER BY c.Data, c.CapitalGiroID"),
                        p);
    for (; !rs.eof(); rs.moveNext())
        linhas.append({long(rs.campo(0).toLongLong()), rs.campo(1).toDate(), long(rs.campo(2).toLongLong()),
                       rs.campo(3).toString(), rs.campo(4).toString(), gfTratarNuloNumero(rs.campo(5))});
    return linhas;
}

} // namespace tesouraria
