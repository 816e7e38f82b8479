#include "nfe_gerenciador/importacao_nfe.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"

#include <QHash>

namespace nfegerenciador {

namespace {

QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant idOuNulo(long id) { return id > 0 ? QVariant(qlonglong(id)) : QVariant(); }
QVariant textoOuNuloImportacao(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

const QString kColunasDeclaracao = QStringLiteral(
    "TransacaoExteriorID, TransacaoID, TransacaoProdutoID, NumeroDI, DataRegistro, CodigoExportador, EstadoID, "
    "DataAduaneiro, LocalAduaneiro, tpViaTransp, vAFRMM, tpIntermedio, CNPJ, EstadoIdTerceiro");

} // namespace

QList<QPair<long, QString>> mfListaFixa(const QString& psTabela)
{
    static const QHash<QString, QString> consultas{
        {QStringLiteral("TipoImportacao"), QStringLiteral("SELECT TipoImportacaoId, Descricao FROM TipoImportacao")},
        {QStringLiteral("TipoTransporte"), QStringLiteral("SELECT TipoTransporteId, Descricao FROM TipoTransporte")},
        {QStringLiteral("TipoAtendimento"), QStringLiteral("SELECT TipoAtendimentoID, Descricao FROM TipoAtendimento")},
        {QStringLiteral("Estado"), QStringLiteral("SELECT EstadoID, UF FROM Estado WHERE UF IS NOT NULL")}};
    QList<QPair<long, QString>> lista;
    if (!consultas.contains(psTabela)) return lista;
    db::Recordset rs = goConexao->consultar(consultas.value(psTabela) + QStringLiteral(" ORDER BY 2"));
    for (; !rs.eof(); rs.moveNext()) lista.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString()});
    return lista;
}

std::optional<DeclaracaoImportacao> mfLerDeclaracao(long plDeclaracaoID)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT ") + kColunasDeclaracao
                                 + QStringLiteral(" FROM TransacaoExterior WHERE TransacaoExteriorID = ?"),
                             {qlonglong(plDeclaracaoID)});
    if (rs.eof()) return std::nullopt;
    DeclaracaoImportacao d;
    const auto l = [&](int i) { return long(rs.campo(i).toLongLong()); };
    d.id = l(0);
    d.transacaoId = l(1);
    d.transacaoProdutoId = l(2);
    d.numeroDI = rs.campo(3).toString();
    d.dataRegistro = rs.campo(4).toDate();
    d.codigoExportador = rs.campo(5).toString();
    d.estadoId = l(6);
    d.dataAduaneiro = rs.campo(7).toDate();
    d.localAduaneiro = rs.campo(8).toString();
    d.tpViaTransp = l(9);
    d.vAFRMM = rs.campo(10).toDouble();
    d.tpIntermedio = l(11);
    d.cnpj = rs.campo(12).toString();
    d.estadoIdTerceiro = l(13);
    return d;
}

QList<QPair<long, QString>> mfListarDeclaracoes(long plTransacaoID, const QString& psPrefixo)
{
    QList<QPair<long, QString>> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT TransacaoExteriorID, NumeroDI, DataRegistro FROM TransacaoExterior WHERE TransacaoID = ? "
            "AND NumeroDI LIKE ? ORDER BY NumeroDI"),
        {qlonglong(plTransacaoID), psPrefixo.trimmed() + u'%'});
    for (; !rs.eof(); rs.moveNext())
        lista.append(
            {long(rs.campo(0).toLongLong()), rs.campo(1).toString() + QStringLiteral(" - ")
                                                 + rs.campo(2).toDate().toString(QStringLiteral("dd/MM/yyyy"))});
    return lista;
}

int mfContarDeclaracoes(long plTransacaoID, long plTransacaoProdutoID)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT COUNT(*) FROM TransacaoExterior INNER JOIN Estado ON TransacaoExterior.EstadoID = "
                       "Estado.EstadoID WHERE TransacaoExterior.UnidadeOperacionalID = ? AND "
                       "TransacaoExterior.TransacaoID = ? AND TransacaoExterior.TransacaoProdutoID = ?"),
        {qlonglong(ui::servicos().unidadeAtual()), qlonglong(plTransacaoID), qlonglong(plTransacaoProdutoID)});
    return rs.eof() ? 0 : int(rs.campo(0).toLongLong());
}

comum::Resultado mfGravarDeclaracao(DeclaracaoImportacao& d)
{
    long id = d.id;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        const QVariantList valores{d.numeroDI.trimmed(),         data(d.dataRegistro),
                                   d.codigoExportador.trimmed(), qlonglong(d.estadoId),
                                   data(d.dataAduaneiro),        d.localAduaneiro.trimmed(),
                                   qlonglong(d.tpViaTransp),     d.vAFRMM,
                                   qlonglong(d.tpIntermedio),    textoOuNuloImportacao(d.cnpj),
                                   idOuNulo(d.estadoIdTerceiro)};
        if (id > 0) {
            goConexao->executar(QStringLiteral(
                                    "UPDATE TransacaoExterior SET NumeroDI = ?, DataRegistro = ?, "
                                    "CodigoExportador = ?, EstadoID = ?, DataAduaneiro = ?, LocalAduaneiro = ?, "
                                    "tpViaTransp = ?, vAFRMM = ?, tpIntermedio = ?, CNPJ = ?, "
                                    "EstadoIdTerceiro = ? WHERE TransacaoExteriorID = ?"),
                                valores + QVariantList{qlonglong(id)});
        } else {
            id = gfPegarProximoID(QStringLiteral("TransacaoExterior"));
            goConexao->executar(QStringLiteral(
                                    "INSERT INTO TransacaoExterior (TransacaoExteriorID, UnidadeOperacionalID, "
                                    "TransacaoID, TransacaoProdutoID, TipoOperacao, NumeroDI, DataRegistro, "
                                    "CodigoExportador, EstadoID, DataAduaneiro, LocalAduaneiro, tpViaTransp, "
                                    "vAFRMM, tpIntermedio, CNPJ, EstadoIdTerceiro) VALUES (?, ?, ?, ?, 1, ?, "
                                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                QVariantList{qlonglong(id), qlonglong(ui::servicos().unidadeAtual()),
                                             qlonglong(d.transacaoId), qlonglong(d.transacaoProdutoId)}
                                    + valores);
        }
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
    if (r.ok) d.id = id;
    return r;
}

comum::Resultado mfExcluirDeclaracao(long plDeclaracaoID)
{
    return comum::gravarEmTransacao(
        [&] {
            const QVariantList p{qlonglong(plDeclaracaoID)};
            goConexao->executar(QStringLiteral("DELETE FROM TransacaoExteriorAdicoes WHERE TransacaoExteriorID = ?"),
                                p);
            goConexao->executar(QStringLiteral("DELETE FROM TransacaoExterior WHERE TransacaoExteriorID = ?"), p);
            return comum::Resultado::sucesso(QStringLiteral("Exclusão efetuada com êxito."));
        },
        comum::kErroExclusao);
}

QList<AdicaoImportacao> mfListarAdicoes(long plDeclaracaoID)
{
    QList<AdicaoImportacao> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TransacaoExteriorAdicoesID, TransacaoExteriorID, NumeroAdicao, ValorDesconto, "
                       "CodigoFabricante, nDraw FROM TransacaoExteriorAdicoes WHERE TransacaoExteriorID = ? ORDER BY "
                       "NumeroAdicao"),
        {qlonglong(plDeclaracaoID)});
    for (; !rs.eof(); rs.moveNext())
        lista.append({long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), rs.campo(2).toString(),
                      rs.campo(3).toDouble(), rs.campo(4).toString(), long(rs.campo(5).toLongLong())});
    return lista;
}

std::optional<AdicaoImportacao> mfLerAdicao(long plAdicaoID)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TransacaoExteriorAdicoesID, TransacaoExteriorID, NumeroAdicao, ValorDesconto, "
                       "CodigoFabricante, nDraw FROM TransacaoExteriorAdicoes WHERE TransacaoExteriorAdicoesID = ?"),
        {qlonglong(plAdicaoID)});
    if (rs.eof()) return std::nullopt;
    return AdicaoImportacao{long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()),
                            rs.campo(2).toString(),         rs.campo(3).toDouble(),
                            rs.campo(4).toString(),         long(rs.campo(5).toLongLong())};
}

comum::Resultado mfGravarAdicao(AdicaoImportacao& a)
{
    long id = a.id;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        const QVariant declaracao = qlonglong(a.declaracaoId);
        // Checked inside the write transaction, so a second workstation cannot slip in the same number.
        db::Recordset igual =
            goConexao->consultar(QStringLiteral(
                                     "SELECT COUNT(*) FROM TransacaoExteriorAdicoes WHERE TransacaoExteriorID = ? AND "
                                     "NumeroAdicao = ? AND TransacaoExteriorAdicoesID <> ?"),
                                 {declaracao, a.numeroAdicao.trimmed(), qlonglong(id)});
        if (igual.campo(0).toLongLong() > 0)
            return comum::Resultado::falha(QStringLiteral("Registro já existe no banco de dados central."),
                                           QStringLiteral("txtNumeroAdicao"));
        const QVariantList valores{a.numeroAdicao.trimmed(), a.valorDesconto, a.codigoFabricante.trimmed(),
                                   qlonglong(a.nDraw)};
        if (id > 0) {
            goConexao->executar(QStringLiteral(
                                    "UPDATE TransacaoExteriorAdicoes SET NumeroAdicao = ?, ValorDesconto = ?, "
                                    "CodigoFabricante = ?, nDraw = ? WHERE TransacaoExteriorAdicoesID = ?"),
                                valores + QVariantList{qlonglong(id)});
        } else {
            db::Recordset n =
                goConexao->consultar(QStringLiteral(
                                         "SELECT COUNT(*) FROM TransacaoExteriorAdicoes WHERE TransacaoExteriorID = ?"),
                                     {declaracao});
            // The NF-e holds no more of one declaration: a 101st would be left out of it unseen.
            if (n.campo(0).toLongLong() >= kMaximoAdicoes)
                return comum::Resultado::falha(QStringLiteral("A D.I. já tem o máximo de 100 adições."),
                                               QStringLiteral("txtNumeroAdicao"));
            id = gfPegarProximoID(QStringLiteral("TransacaoExteriorAdicoes"));
            goConexao->executar(QStringLiteral(
                                    "INSERT INTO TransacaoExteriorAdicoes (TransacaoExteriorAdicoesID, "
                                    "TransacaoExteriorID, NumeroAdicao, ValorDesconto, CodigoFabricante, nDraw) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                                QVariantList{qlonglong(id), declaracao} + valores);
        }
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
    if (r.ok) a.id = id;
    return r;
}

comum::Resultado mfExcluirAdicao(long plAdicaoID)
{
    return comum::gravarEmTransacao(
        [&] {
            goConexao->executar(QStringLiteral(
                                    "DELETE FROM TransacaoExteriorAdicoes WHERE TransacaoExteriorAdicoesID = ?"),
                                {qlonglong(plAdicaoID)});
            return comum::Resultado::sucesso(QStringLiteral("Exclusão efetuada com êxito."));
        },
        comum::kErroExclusao);
}

} // namespace nfegerenciador
