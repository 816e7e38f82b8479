#include "contracts/grupos_contrato.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "contracts/aprovacao_contrato.h"
#include "contracts/contrato.h"
#include "contracts/parcelas_contrato.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"

#include <initializer_list>
#include <tuple>

namespace contratos {

namespace {

QVariant chaveGrupo(long v) { return v != 0 ? QVariant(qlonglong(v)) : QVariant(); }
QVariant horaGrupo(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }
QVariant dataGrupo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The group's activity fields on every activity row of its contracts.
int alterarAtividadesDoGrupo(const GrupoContrato& g, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("UPDATE ContratoAtividade SET AtividadeID = ?, LocalID = ?, ProfessorID = ?, "
                                        "DiaAula = ?, HoraAulaInicial = ?, HoraAulaFinal = ?, ValorVenda = ?, "
                                        "ValorCusto = ? WHERE ContratoGrupoID = ?"),
                         piPermissao, false,
                         {chaveGrupo(g.atividadeId), chaveGrupo(g.localId), chaveGrupo(g.colaboradorId),
                          qlonglong(g.diaSemana), horaGrupo(g.horaInicial), horaGrupo(g.horaFinal),
                          gfArredondar(g.valorVenda, 2), gfArredondar(g.valorCusto, 2), qlonglong(g.id)});
}

// The database requires a cost centre the group screen does not ask for: the participant's
// client profile's, else the first one.
long centroCustoDoParticipante(long plPessoaId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT COALESCE((SELECT MIN(CentroCustoID) FROM PessoaCliente WHERE PessoaID = ? AND "
                                 "CentroCustoID > 0), (SELECT MIN(CentroCustoID) FROM CentroCusto))"),
                             {qlonglong(plPessoaId)});
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

// A group saved approved or rejected is read-only, and so are its contracts: judged on the stored
// row inside the write, since another workstation may have saved it meanwhile.
comum::Resultado recusarGrupoEncerrado(long plGrupoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT SituacaoID FROM ContratoGrupo WHERE ContratoGrupoID = ?"),
                             {qlonglong(plGrupoId)});
    if (rs.eof() || rs.campo(0).toLongLong() == kEmAndamento) return comum::Resultado::sucesso();
    return comum::Resultado::emCaixa(kGrupoEncerrado, comum::Caixa::Erro);
}

comum::Resultado recusarValoresNegativos(std::initializer_list<std::tuple<double, const char*, const char*>> valores)
{
    for (const auto& [valor, rotulo, campo] : valores)
        if (comum::Resultado n =
                comum::recusarNegativo(gfArredondar(valor, 2), QString::fromUtf8(rotulo), QLatin1String(campo));
            !n)
            return n;
    return comum::Resultado::sucesso();
}

} // namespace

QString grupoInexistente(long plGrupoId)
{
    return QStringLiteral("O Contrato número %1 não existe no Banco de Dados.").arg(plGrupoId);
}

std::optional<GrupoContrato> msMontarGrupo(long plGrupoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ContratoGrupoID, SituacaoID, ClienteID, VendedorID, DataEvento, ColaboradorID, "
                       "AtividadeID, LocalID, DiaSemana, HoraInicial, HoraFinal, ValorVenda, ValorCusto, Observacao "
                       "FROM ContratoGrupo WHERE ContratoGrupoID = ?"),
        {qlonglong(plGrupoId)});
    if (rs.eof()) return std::nullopt;
    GrupoContrato g;
    g.id = long(rs["ContratoGrupoID"].toLongLong());
    g.situacao = long(rs["SituacaoID"].toLongLong());
    g.clienteId = long(rs["ClienteID"].toLongLong());
    g.vendedorId = long(rs["VendedorID"].toLongLong());
    g.dataEvento = rs["DataEvento"].toDate();
    g.colaboradorId = long(rs["ColaboradorID"].toLongLong());
    g.atividadeId = long(rs["AtividadeID"].toLongLong());
    g.localId = long(rs["LocalID"].toLongLong());
    g.diaSemana = long(rs["DiaSemana"].toLongLong());
    g.horaInicial = rs["HoraInicial"].toString();
    g.horaFinal = rs["HoraFinal"].toString();
    g.valorVenda = rs["ValorVenda"].toDouble();
    g.valorCusto = rs["ValorCusto"].toDouble();
    g.observacao = rs["Observacao"].toString(); // an empty observation reads back "."
    return g;
}

comum::Resultado msGravarGrupo(GrupoContrato& g, qint16 piPermissao)
{
    const bool novo = g.id == 0;
    const QString observacao = g.observacao.trimmed().isEmpty() ? QStringLiteral(".") : g.observacao.trimmed();
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (comum::Resultado n = recusarValoresNegativos(
                {{g.valorVenda, "Vr. Venda", "txtValorVenda"}, {g.valorCusto, "Vr. Custo", "txtValorCusto"}});
            !n)
            return n;
        if (!novo)
            if (comum::Resultado encerrado = recusarGrupoEncerrado(g.id); !encerrado) return encerrado;
        const QVariantList campos{chaveGrupo(g.situacao),
                                  chaveGrupo(g.clienteId),
                                  chaveGrupo(g.vendedorId),
                                  dataGrupo(g.dataEvento),
                                  chaveGrupo(g.colaboradorId),
                                  chaveGrupo(g.atividadeId),
                                  chaveGrupo(g.localId),
                                  qlonglong(g.diaSemana),
                                  horaGrupo(g.horaInicial),
                                  horaGrupo(g.horaFinal),
                                  gfArredondar(g.valorVenda, 2),
                                  gfArredondar(g.valorCusto, 2),
                                  observacao};
        if (novo)
            return comum::resultadoSql(gfInserirComNovoID(QStringLiteral("ContratoGrupo"), [&](long chave) {
                g.id = chave;
                QVariantList p{qlonglong(chave)};
                p << campos;
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO ContratoGrupo (ContratoGrupoID, SituacaoID, ClienteID, VendedorID, "
                                   "DataEvento, ColaboradorID, AtividadeID, LocalID, DiaSemana, HoraInicial, "
                                   "HoraFinal, ValorVenda, ValorCusto, Observacao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?)"),
                    piPermissao, true, p);
            }));
        QVariantList p = campos;
        p << qlonglong(g.id);
        if (const int u = gfExecutarSQL(
                QStringLiteral(
                    "UPDATE ContratoGrupo SET SituacaoID = ?, ClienteID = ?, VendedorID = ?, DataEvento = ?, "
                    "ColaboradorID = ?, AtividadeID = ?, LocalID = ?, DiaSemana = ?, HoraInicial = ?, "
                    "HoraFinal = ?, ValorVenda = ?, ValorCusto = ?, Observacao = ? WHERE ContratoGrupoID = "
                    "?"),
                piPermissao, true, p);
            u != kSqlExecutado)
            return comum::Resultado::falha(comum::kErroGravacao);
        return comum::resultadoSql(alterarAtividadesDoGrupo(g, piPermissao));
    });
    if (!r && novo) g.id = 0;
    return r;
}

comum::Resultado msExcluirGrupo(long plGrupoId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&] {
            if (comum::Resultado encerrado = recusarGrupoEncerrado(plGrupoId); !encerrado) return encerrado;
            for (const char* sql : {"DELETE FROM ContratoGrupoAtividade WHERE ContratoGrupoID = ?",
                                    "DELETE FROM ContratoGrupo WHERE ContratoGrupoID = ?"})
                if (gfExecutarSQL(QLatin1String(sql), piPermissao, true, {qlonglong(plGrupoId)}) != kSqlExecutado)
                    return comum::Resultado::falha(comum::kErroExclusao);
            return comum::Resultado::sucesso();
        },
        comum::kErroExclusao);
}

comum::Resultado msGravarContratoGrupo(const GrupoContrato& g, ContratoDoGrupo& c, qint16 piPermissao)
{
    const bool novo = c.id == 0;
    c.finalVigencia = mfPegarDataFinalVigencia(c.inicioVigencia, c.periodicidadeId);
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (comum::Resultado n = recusarValoresNegativos({{c.valor, "Valor do Contratro", "txtValorContrato"},
                                                          {double(c.parcelas), "Qtde. de Parcelas", "txtParcelas"}});
            !n)
            return n;
        if (comum::Resultado encerrado = recusarGrupoEncerrado(g.id); !encerrado) return encerrado;
        // Approved in the contract register, its receivables stand on what it is now.
        if (!novo)
            if (comum::Resultado titulos = recusarContratoComTitulos(c.id); !titulos) return titulos;
        const comum::Resultado erro = comum::Resultado::falha(comum::kErroGravacao);
        const QVariantList campos{chaveGrupo(g.situacao),
                                  chaveGrupo(c.tipoLancamentoId),
                                  chaveGrupo(c.participanteId),
                                  chaveGrupo(c.participanteId),
                                  chaveGrupo(g.vendedorId),
                                  chaveGrupo(c.periodicidadeId),
                                  gfArredondar(c.valor, 2),
                                  qlonglong(c.parcelas),
                                  dataGrupo(c.primeiraParcela),
                                  dataGrupo(g.dataEvento),
                                  dataGrupo(c.inicioVigencia),
                                  dataGrupo(c.finalVigencia),
                                  c.documento.trimmed().isEmpty() ? QVariant() : QVariant(c.documento.trimmed())};
        if (novo) {
            const int inserido = gfInserirComNovoID(QStringLiteral("Contrato"), [&](long chave) {
                c.id = chave;
                QVariantList p{qlonglong(ui::servicos().unidadeAtual()), qlonglong(chave), qlonglong(g.id),
                               qlonglong(kProjetoExtra), chaveGrupo(centroCustoDoParticipante(c.participanteId))};
                p << campos;
                return gfExecutarSQL(
                    QStringLiteral(
                        "INSERT INTO Contrato (UnidadeOperacionalID, ContratoID, ContratoGrupoID, ProjetoID, "
                        "CentroCustoID, Descricao, SituacaoID, TipoLancamentoID, ClienteID, ResponsavelID, VendedorID, "
                        "PeriodicidadeID, ValorContrato, QuantidadeParcelas, DataPrimeiraParcela, "
                        "DataInclusao, DataInicioVigencia, DataFinalVigencia, Hiperlink) VALUES (?, ?, ?, ?, "
                        "?, '.', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    piPermissao, true, p);
            });
            if (inserido != kSqlExecutado) return erro;
            if (gfInserirComNovoID(QStringLiteral("ContratoParticipante"),
                                   [&](long chave) {
                                       return gfExecutarSQL(
                                           QStringLiteral(
                                               "INSERT INTO ContratoParticipante (ContratoParticipanteID, "
                                               "ContratoID, AtividadeID, ParticipanteID) VALUES (?, ?, ?, ?)"),
                                           piPermissao, false,
                                           {qlonglong(chave), qlonglong(c.id), chaveGrupo(g.atividadeId),
                                            chaveGrupo(c.participanteId)});
                                   })
                != kSqlExecutado)
                return erro;
            if (gfInserirComNovoID(
                    QStringLiteral("ContratoAtividade"),
                    [&](long chave) {
                        return gfExecutarSQL(
                            QStringLiteral(
                                "INSERT INTO ContratoAtividade (ContratoAtividadeID, ContratoID, ContratoGrupoID, "
                                "AtividadeID, LocalID, ProfessorID, DiaAula, HoraAulaInicial, HoraAulaFinal, "
                                "ValorVenda, ValorCusto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            piPermissao, false,
                            {qlonglong(chave), qlonglong(c.id), qlonglong(g.id), chaveGrupo(g.atividadeId),
                             chaveGrupo(g.localId), chaveGrupo(g.colaboradorId), qlonglong(g.diaSemana),
                             horaGrupo(g.horaInicial), horaGrupo(g.horaFinal), gfArredondar(g.valorVenda, 2),
                             gfArredondar(g.valorCusto, 2)});
                    })
                != kSqlExecutado)
                return erro;
        } else {
            QVariantList p = campos;
            p << qlonglong(c.id);
            if (gfExecutarSQL(QStringLiteral("UPDATE Contrato SET SituacaoID = ?, TipoLancamentoID = ?, ClienteID = ?, "
                                             "ResponsavelID = ?, VendedorID = ?, PeriodicidadeID = ?, ValorContrato = "
                                             "?, QuantidadeParcelas = ?, DataPrimeiraParcela = ?, DataInclusao = ?, "
                                             "DataInicioVigencia = ?, DataFinalVigencia = ?, Hiperlink = ? WHERE "
                                             "ContratoID = ?"),
                              piPermissao, true, p)
                    != kSqlExecutado
                || alterarAtividadesDoGrupo(g, piPermissao) != kSqlExecutado)
                return erro;
        }
        // Each installment 30 days after the one before: this screen has no fixed-day rule.
        return comum::resultadoSql(
            mfGerarParcelasContrato(c.primeiraParcela, c.parcelas, c.id, c.valor, true, piPermissao));
    });
    if (!r && novo) c.id = 0;
    return r;
}

comum::Resultado msExcluirContratoGrupo(long plContratoId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&] {
            // Its receivables carry no link the database would guard: they would be left behind.
            if (comum::Resultado titulos = recusarContratoComTitulos(plContratoId); !titulos) return titulos;
            for (const char* sql :
                 {"DELETE FROM PreviaContratoParcela WHERE PreviaContratoID = ?",
                  "DELETE FROM ContratoAtividade WHERE ContratoID = ?",
                  "DELETE FROM ContratoParticipante WHERE ContratoID = ?", "DELETE FROM Contrato WHERE ContratoID = ?"})
                if (gfExecutarSQL(QLatin1String(sql), piPermissao, true, {qlonglong(plContratoId)}) != kSqlExecutado)
                    return comum::Resultado::falha(comum::kErroExclusao);
            return comum::Resultado::sucesso();
        },
        comum::kErroExclusao);
}

std::optional<ContratoDoGrupo> msCarregarContratoGrupo(long plContratoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ContratoID, PeriodicidadeID, TipoLancamentoID, QuantidadeParcelas, DataPrimeiraParcela, "
                       "DataInicioVigencia, DataFinalVigencia, ClienteID, ValorContrato, Hiperlink FROM Contrato "
                       "WHERE ContratoID = ?"),
        {qlonglong(plContratoId)});
    if (rs.eof()) return std::nullopt;
    ContratoDoGrupo c;
    c.id = long(rs["ContratoID"].toLongLong());
    c.periodicidadeId = long(rs["PeriodicidadeID"].toLongLong());
    c.tipoLancamentoId = long(rs["TipoLancamentoID"].toLongLong());
    c.parcelas = rs["QuantidadeParcelas"].toInt();
    c.primeiraParcela = rs["DataPrimeiraParcela"].toDate();
    c.inicioVigencia = rs["DataInicioVigencia"].toDate();
    c.finalVigencia = rs["DataFinalVigencia"].toDate();
    c.participanteId = long(rs["ClienteID"].toLongLong());
    c.valor = rs["ValorContrato"].toDouble();
    c.documento = rs["Hiperlink"].toString();
    return c;
}

QList<LinhaContratoGrupo> msMontarGridContrato(long plGrupoId)
{
    QList<LinhaContratoGrupo> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT C.ContratoID, P.Nome, C.ValorContrato FROM Contrato C INNER JOIN Pessoa P ON P.PessoaID = "
            "C.ClienteID WHERE C.ContratoGrupoID = ? ORDER BY C.ContratoID"),
        {qlonglong(plGrupoId)});
    for (; !rs.eof(); rs.moveNext())
        linhas << LinhaContratoGrupo{long(rs["ContratoID"].toLongLong()), rs["Nome"].toString(),
                                     rs["ValorContrato"].toDouble()};
    return linhas;
}

int contarContratosGrupo(long plGrupoId)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM Contrato WHERE ContratoGrupoID = ?"),
                                            {qlonglong(plGrupoId)});
    return rs.eof() ? 0 : int(rs.campo(0).toLongLong());
}

double somarContratosGrupo(long plGrupoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT SUM(ValorContrato) FROM Contrato WHERE ContratoGrupoID = ?"),
                             {qlonglong(plGrupoId)});
    return rs.eof() ? 0 : rs.campo(0).toDouble();
}

} // namespace contratos
