#include "nfe_gerenciador/lista_nfe.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/literais.h"
#include "nfe_gerenciador/construtor_nfe.h"
#include "nfe_gerenciador/registro_nfe.h"
#include "platform/db/conexao.h"
#include "platform/registro/registro.h"
#include "platform/ui/servicos.h"

#include <utility>

namespace nfegerenciador {

namespace {

QString lerRegistroListaNfe(const registro::Registro& r, const QString& nome)
{
    try {
        return r.ler(QStringLiteral("nfe"), nome).value_or(QString());
    } catch (const registro::ErroRegistro&) {
        return {};
    }
}

} // namespace

QString numeroSeisDigitos(const QString& numero)
{
    const QString t = numero.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok ? QString::number(n).rightJustified(6, u'0') : t;
}

QList<LinhaNFe> mfMontarLinhas(const QDate& inicio, const QDate& fim)
{
    // The columns by position, as the statement lists them.
    enum {
        cTransacao,
        cData,
        cTotal,
        cSenso,
        cSerie,
        cNome,
        cCpfCnpj,
        cTipoPessoa,
        cCfop,
        cNota,
        cNumero,
        cAutorizacao,
        cSituacao,
        cChave,
        cRetorno,
        cProtocolo,
        cChaveSefaz,
        cDescricaoSituacao
    };
    QList<LinhaNFe> linhas;
    // A year is tens of thousands of rows: each is formatted straight from the engine's row,
    // without a value held for every cell.
    goConexao->percorrer(
        QStringLiteral(
            "SELECT DISTINCT Transacao.TransacaoID, Transacao.Data, Transacao.ValorTotalTransacao, Transacao.SensoID, "
            "SerieNF.Serie, Pessoa.Nome, Pessoa.CpfCnpj, Pessoa.TipoPessoaID, Natureza.Codigo, "
            "NotaFiscal.NotaFiscalID, NotaFiscal.NumeroNota, NotaFiscal.DataAutorizacao, NotaFiscal.SituacaoID, "
            "NotaFiscal.ChaveNFe, NotaFiscal.RetornoSefaz, NotaFiscal.Protocolo, NotaFiscal.ChaveSefaz, "
            "Situacao.Descricao AS DescricaoSituacao "
            "FROM ((((Transacao INNER JOIN Pessoa ON Transacao.PessoaID = Pessoa.PessoaID) "
            "LEFT JOIN Natureza ON Transacao.NaturezaID = Natureza.NaturezaID) "
            "LEFT JOIN SerieNF ON Transacao.SerieNFID = SerieNF.SerieNFID) "
            "LEFT JOIN NotaFiscal ON Transacao.TransacaoID = NotaFiscal.TransacaoID) "
            "LEFT JOIN Situacao ON NotaFiscal.SituacaoID = Situacao.SituacaoID "
            "WHERE Transacao.UnidadeOperacionalID = ? AND Transacao.ModeloNFID = 55 AND "
            "Transacao.NotaFiscalTerceiro = 0 AND Transacao.TipoTransacaoID IN (1, 4, 5, 6) AND "
            "Transacao.Data >= %1 AND Transacao.Data < %2 ORDER BY Transacao.TransacaoID DESC")
            .arg(gfFormatarDataSQL(inicio), gfFormatarDataSQL(fim.addDays(1))),
        {qlonglong(ui::servicos().unidadeAtual())}, [&](const db::Conexao::Linha& r) {
            LinhaNFe l;
            l.transacaoId = long(r.numero(cTransacao));
            const bool temNota = !r.texto(cNota).isEmpty();
            l.situacaoId = long(r.numero(cSituacao));
            // The hidden answer, receipt and protocol read "0" without an invoice row.
            const auto daNota = [&](int c) { return temNota ? r.texto(c) : QStringLiteral("0"); };
            const qlonglong numero = r.texto(cNumero).trimmed().toLongLong();
            l.colunas.resize(kQuantidadeColunas);
            l.colunas[kColSerie] = r.texto(cSerie);
            l.colunas[kColNumero] = numero >= 1 ? QString::number(numero).rightJustified(6, u'0') : QString();
            l.colunas[kColEmissao] = gfFormatarDataMascara(QVariant(r.texto(cData)), true);
            l.colunas[kColAutorizacao] = gfFormatarDataMascara(QVariant(r.texto(cAutorizacao)), true);
            l.colunas[kColDestinatario] = r.texto(cNome).toUpper();
            l.colunas[kColCnpjCpf] = gfFormatarCpfCnpj(r.texto(cCpfCnpj), int(r.numero(cTipoPessoa)));
            l.colunas[kColSituacao] = r.texto(cDescricaoSituacao);
            l.colunas[kColChave] = r.texto(cChave);
            l.colunas[kColRetorno] = daNota(cRetorno);
            l.colunas[kColTotal] = gfFormatarValor(r.numero(cTotal));
            l.colunas[kColProtocolo] = daNota(cProtocolo);
            l.colunas[kColChaveSefaz] = daNota(cChaveSefaz);
            l.colunas[kColTipo] = int(r.numero(cSenso)) == 1 ? QStringLiteral("E") : QStringLiteral("S");
            l.colunas[kColCfop] = r.texto(cCfop);
            linhas.append(std::move(l));
        });
    return linhas;
}

long mfObterNumeroNFe(long plTransacaoID)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT NumeroNota FROM NotaFiscal WHERE TransacaoID = ?"),
                                            {qlonglong(plTransacaoID)});
    return rs.eof() ? 0 : long(rs.campo(QStringLiteral("NumeroNota")).toString().trimmed().toLongLong());
}

void mfObterSerieNumeroNFe(long plTransacaoID, QString& psSerie, QString& psNumero)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT SerieNF.Serie, NotaFiscal.NumeroNota FROM (Transacao INNER JOIN NotaFiscal ON "
                       "Transacao.TransacaoID = NotaFiscal.TransacaoID) INNER JOIN SerieNF ON Transacao.SerieNFID = "
                       "SerieNF.SerieNFID WHERE Transacao.TransacaoID = ?"),
        {qlonglong(plTransacaoID)});
    if (rs.eof()) return;
    psSerie = rs.campo(QStringLiteral("Serie")).toString();
    psNumero = rs.campo(QStringLiteral("NumeroNota")).toString();
}

SituacaoRegistro msSituacaoRegistro(registro::Registro& r)
{
    SituacaoRegistro s;
    const QString cnpjRegistro = lerRegistroListaNfe(r, QStringLiteral("CNPJ")).trimmed();
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT CpfCnpj FROM Pessoa WHERE PessoaID = ?"),
                                            {qlonglong(ui::servicos().unidadeAtual())});
    const QString cnpjUnidade = rs.eof() ? QString() : rs.campo(QStringLiteral("CpfCnpj")).toString().trimmed();
    if (cnpjRegistro == cnpjUnidade) {
        s.alterarBotoes = s.alterarCCe = true;
        s.habilitar = lerRegistroListaNfe(r, QStringLiteral("AtualizarSistema")).trimmed() == QLatin1String("77");
    } else if (!cnpjRegistro.isEmpty()) {
        s.alterarBotoes = true;
        s.copia = gfGravarRegistroUnidadeNFe(r);
        s.habilitar = s.copia.ok;
    } else {
        s.alterarBotoes = s.alterarCCe = true;
        s.habilitar = false;
    }
    // Read after the copy: the emission type is the unit's own.
    s.tipoEmissao = lerRegistroListaNfe(r, QStringLiteral("TipoEmissao")).trimmed().toInt();
    s.ambiente = lerRegistroListaNfe(r, QStringLiteral("Ambiente")) == QLatin1String("1")
                     ? QStringLiteral("Produção")
                     : QStringLiteral("Homologação");
    return s;
}

} // namespace nfegerenciador
