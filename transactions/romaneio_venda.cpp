#include "transactions/romaneio_venda.h"

#include "calc/leitores_documento.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"

#include <QStringList>

namespace transacoes {
namespace {

QVariant textoRomaneio(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QString notaDoRomaneio(long transacao)
{
    QDate emissao, saida;
    bool cancelado = false;
    long motivo = 0;
    const QString nota = gfPegarDadosNotaFiscal(transacao, emissao, saida, cancelado, motivo).trimmed();
    return nota.toLongLong() == 0 ? QString() : nota;
}

} // namespace

QList<LinhaRomaneio> lerRomaneios(const FiltroRomaneio& f)
{
    QString sql = QStringLiteral(
        "SELECT a.TransacaoRomaneioID, a.TransacaoID, a.SituacaoID, s.Descricao, a.Data, a.NumeroColeta, c.Nome FROM "
        "((TransacaoRomaneio a INNER JOIN Transacao b ON a.TransacaoID = b.TransacaoID) INNER JOIN Pessoa c ON "
        "b.PessoaID = c.PessoaID) LEFT JOIN Situacao s ON a.SituacaoID = s.SituacaoID WHERE b.UnidadeOperacionalID = "
        "?");
    QVariantList p{qlonglong(ui::servicos().unidadeAtual())};
    if (f.situacaoId > 0) {
        sql += QStringLiteral(" AND a.SituacaoID = ?");
        p << qlonglong(f.situacaoId);
    }
    if (f.pessoaId > 0) {
        sql += QStringLiteral(" AND b.PessoaID = ?");
        p << qlonglong(f.pessoaId);
    }
    if (f.inicio.isValid()) {
        sql += QStringLiteral(" AND a.Data >= ?");
        p << f.inicio;
    }
    if (f.fim.isValid()) {
        sql += QStringLiteral(" AND a.Data <= ?");
        p << f.fim;
    }
    sql += QStringLiteral(" ORDER BY a.Data DESC, a.TransacaoRomaneioID DESC");
    QList<LinhaRomaneio> linhas;
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext()) {
        LinhaRomaneio l;
        l.transacaoRomaneioId = long(rs.campo(0).toLongLong());
        l.transacaoId = long(rs.campo(1).toLongLong());
        l.situacaoId = long(rs.campo(2).toLongLong());
        l.situacao = rs.campo(3).toString();
        l.data = rs.campo(4).toDate();
        l.numeroColeta = rs.campo(5).toString();
        l.destinatario = rs.campo(6).toString();
        linhas << l;
    }
    rs.fechar();
    for (LinhaRomaneio& l : linhas) l.numeroNota = notaDoRomaneio(l.transacaoId);
    return linhas;
}

comum::Resultado msExcluirRomaneio(long plTransacaoRomaneioId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&] {
            db::Recordset rs = goConexao->consultar(
                QStringLiteral("SELECT a.SituacaoID FROM TransacaoRomaneio a INNER JOIN Transacao b ON a.TransacaoID = "
                               "b.TransacaoID WHERE a.TransacaoRomaneioID = ? AND b.UnidadeOperacionalID = ?"),
                {qlonglong(plTransacaoRomaneioId), qlonglong(ui::servicos().unidadeAtual())});
            if (rs.eof() || rs.campo(0).toLongLong() != kRomaneioAberto)
                return comum::Resultado::falha(kRomaneioNaoAberto);
            rs.fechar();
            return comum::resultadoSql(
                gfExecutarSQL(QStringLiteral("DELETE FROM TransacaoRomaneio WHERE TransacaoRomaneioID = ? AND "
                                             "SituacaoID = ?"),
                              piPermissao, true, {qlonglong(plTransacaoRomaneioId), qlonglong(kRomaneioAberto)}),
                comum::kErroExclusao);
        },
        comum::kErroExclusao);
}

QString textoRoteiro(long plRoteiroId)
{
    if (plRoteiroId <= 0) return {};
    QStringList partes;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT rb.Posicao, b.Descricao FROM RoteiroBairro rb INNER JOIN Bairro b ON rb.BairroID = "
                       "b.BairroID WHERE rb.RoteiroID = ? ORDER BY rb.Posicao"),
        {qlonglong(plRoteiroId)});
    for (; !rs.eof(); rs.moveNext())
        partes << QStringLiteral("[%1] - %2").arg(rs.campo(0).toLongLong()).arg(rs.campo(1).toString().trimmed());
    return partes.join(QStringLiteral(", "));
}

bool romaneioPedeLiberacao(long plTransacaoRomaneioId)
{
    if (gfVerificarUsuarioAdministrador()) return false;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT SituacaoID FROM TransacaoRomaneio WHERE TransacaoRomaneioID = ?"),
                             {qlonglong(plTransacaoRomaneioId)});
    return !rs.eof() && rs.campo(0).toLongLong() == kRomaneioRealizado;
}

comum::Resultado msAlterarRomaneio(const DadosRomaneio& d, qint16 piPermissao, long plAdministrador)
{
    if (plAdministrador <= 0 && romaneioPedeLiberacao(d.transacaoRomaneioId))
        return comum::Resultado::falha(comum::kErroGravacao);
    QStringList colunas{QStringLiteral("Data"),
                        QStringLiteral("SituacaoID"),
                        QStringLiteral("Motorista"),
                        QStringLiteral("NumeroColeta"),
                        QStringLiteral("NumeroReconhecimento"),
                        QStringLiteral("DataEntrega"),
                        QStringLiteral("Observacao"),
                        QStringLiteral("UsuarioAlteracao"),
                        QStringLiteral("DataAlteracao")};
    const QString observacao = d.observacao.trimmed();
    QVariantList valores{d.data.isValid() ? QVariant(d.data) : QVariant(),
                         qlonglong(d.situacaoId),
                         textoRomaneio(d.motorista),
                         textoRomaneio(d.numeroColeta),
                         textoRomaneio(d.numeroReconhecimento),
                         d.dataEntrega.isValid() ? QVariant(d.dataEntrega) : QVariant(),
                         observacao.isEmpty() ? QStringLiteral(".") : observacao,
                         qlonglong(glUsuarioID),
                         gdtDataTrabalho};
    if (d.roteiroId > 0) {
        colunas << QStringLiteral("RoteiroID");
        valores << qlonglong(d.roteiroId);
    }
    if (plAdministrador > 0) {
        colunas << QStringLiteral("UsuarioAdmPermissao");
        valores << qlonglong(plAdministrador);
    }
    valores << qlonglong(d.transacaoRomaneioId);
    return comum::resultadoSql(
        gfExecutarSQL(QStringLiteral("UPDATE TransacaoRomaneio SET %1 = ? WHERE TransacaoRomaneioID = ?")
                          .arg(colunas.join(QStringLiteral(" = ?, "))),
                      piPermissao, true, valores));
}

comum::Resultado montarRelatorioRomaneios(const FiltroRomaneio& f, qint16 piPermissao)
{
    const QList<LinhaRomaneio> linhas = lerRomaneios(f);
    return gfConstruirTrabalho(QStringLiteral("RelatorioDiversos"), piPermissao, [&](ConstrucaoTrabalho& t) {
        int r = t.limpar();
        for (const LinhaRomaneio& l : linhas) {
            if (r != kSqlExecutado) break;
            r = t.inserir({QStringLiteral("Valor01"), QStringLiteral("Campo01"), QStringLiteral("Valor02"),
                           QStringLiteral("Campo02"), QStringLiteral("Data01"), QStringLiteral("Campo03")},
                          {qlonglong(l.transacaoRomaneioId), l.situacao,
                           l.numeroNota.isEmpty() ? QVariant() : QVariant(l.numeroNota.toLongLong()), l.destinatario,
                           l.data, textoRomaneio(l.numeroColeta)});
        }
        return r;
    });
}

std::optional<FichaRomaneio> lerFichaRomaneio(long plTransacaoRomaneioId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT a.TransacaoRomaneioID, a.TransacaoID, a.SituacaoID, a.RoteiroID, a.Motorista, a.NumeroColeta, "
            "a.NumeroReconhecimento, a.Data, a.DataEntrega, a.Observacao, b.Data AS DataTransacao, b.TransportadorID, "
            "b.NotaFiscalManual, b.NumeroNotaManual, b.PlacaVeiculo, b.UFPlacaVeiculo, b.quantidade, b.Especie, "
            "b.Marca, b.NumeroVolume, b.PesoBruto, b.PesoLiquido, c.PessoaID, c.TipoPessoaID, c.Nome, c.CpfCnpj, "
            "c.IeRg, c.NomeContato FROM (TransacaoRomaneio a INNER JOIN Transacao b ON a.TransacaoID = "
            "b.TransacaoID) INNER JOIN Pessoa c ON b.PessoaID = c.PessoaID WHERE a.TransacaoRomaneioID = ? AND "
            "b.UnidadeOperacionalID = ?"),
        {qlonglong(plTransacaoRomaneioId), qlonglong(ui::servicos().unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    FichaRomaneio f;
    f.transacaoRomaneioId = long(rs["TransacaoRomaneioID"].toLongLong());
    f.transacaoId = long(rs["TransacaoID"].toLongLong());
    f.situacaoId = long(rs["SituacaoID"].toLongLong());
    f.roteiroId = long(rs["RoteiroID"].toLongLong());
    f.motorista = rs["Motorista"].toString().toUpper();
    f.numeroColeta = rs["NumeroColeta"].toString();
    f.numeroReconhecimento = rs["NumeroReconhecimento"].toString();
    f.data = rs["Data"].toDate();
    f.dataEntrega = rs["DataEntrega"].toDate();
    f.observacao = gfFormatarMemoTexto(rs["Observacao"]);
    f.dataTransacao = rs["DataTransacao"].toDate();
    f.notaManual = rs["NotaFiscalManual"].toBool();
    f.numeroNota = rs["NumeroNotaManual"].toString().trimmed();
    f.placa = rs["PlacaVeiculo"].toString().toUpper();
    f.ufPlaca = rs["UFPlacaVeiculo"].toString().toUpper();
    f.quantidade = rs["quantidade"].toString();
    f.especie = rs["Especie"].toString();
    f.marca = rs["Marca"].toString();
    f.numeroVolume = rs["NumeroVolume"].toString();
    f.pesoBruto = rs["PesoBruto"].toString();
    f.pesoLiquido = rs["PesoLiquido"].toString();
    f.pessoaId = long(rs["PessoaID"].toLongLong());
    f.cpfCnpj = gfFormatarCpfCnpj(rs["CpfCnpj"].toString(), int(rs["TipoPessoaID"].toLongLong()));
    f.nome = rs["Nome"].toString().toUpper();
    f.ieRg = rs["IeRg"].toString();
    f.contato = rs["NomeContato"].toString();
    const long transportador = long(rs["TransportadorID"].toLongLong());
    rs.fechar();
    if (!f.notaManual) {
        QDate emissao;
        bool cancelado = false;
        long motivo = 0;
        f.numeroNota = gfPegarDadosNotaFiscal(f.transacaoId, emissao, f.dataSaida, cancelado, motivo).trimmed();
        if (f.numeroNota.toLongLong() == 0) f.numeroNota.clear();
    }
    if (transportador > 0) {
        db::Recordset t =
            goConexao->consultar(QStringLiteral("SELECT TipoPessoaID, CpfCnpj, Nome FROM Pessoa WHERE PessoaID = ?"),
                                 {qlonglong(transportador)});
        if (!t.eof()) {
            f.transportadoraCpfCnpj = gfFormatarCpfCnpj(t["CpfCnpj"].toString(), int(t["TipoPessoaID"].toLongLong()));
            f.transportadoraNome = t["Nome"].toString().toUpper();
        }
    }
    return f;
}

QList<ProdutoRomaneio> lerProdutosRomaneio(long plTransacaoId)
{
    QList<ProdutoRomaneio> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT p.Codigo, p.Descricao, u.Simbologia, tp.Quantidade FROM (TransacaoProduto tp INNER JOIN "
                       "Produto p ON tp.ProdutoID = p.ProdutoID) LEFT JOIN UnidadeMedida u ON p.UnidadeMedidaID = "
                       "u.UnidadeMedidaID WHERE tp.TransacaoID = ? ORDER BY tp.TransacaoProdutoID"),
        {qlonglong(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext())
        linhas << ProdutoRomaneio{rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString(),
                                  rs.campo(3).toDouble()};
    return linhas;
}

} // namespace transacoes
