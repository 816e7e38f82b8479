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
    // Each row is read straight from the engine's row, without a value held for every cell.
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
            const bool temNota = !r.valor(cNota).isNull();
            l.situacaoId = long(r.numero(cSituacao));
            // The hidden answer, receipt and protocol read "0" without an invoice row.
            const auto daNota = [&](int c) { return temNota ? r.texto(c) : QStringLiteral("0"); };
            l.numero = r.texto(cNumero).trimmed().toLongLong();
            l.total = r.numero(cTotal);
            l.tipoPessoa = int(r.numero(cTipoPessoa));
            l.entrada = int(r.numero(cSenso)) == 1;
            l.serie = r.texto(cSerie);
            l.emissao = r.texto(cData);
            l.autorizacao = r.texto(cAutorizacao);
            l.nome = r.texto(cNome);
            l.cpfCnpj = r.texto(cCpfCnpj);
            l.situacao = r.texto(cDescricaoSituacao);
            l.chave = r.texto(cChave);
            l.retorno = daNota(cRetorno);
            l.protocolo = daNota(cProtocolo);
            l.chaveSefaz = daNota(cChaveSefaz);
            l.cfop = r.texto(cCfop);
            linhas.append(std::move(l));
        });
    return linhas;
}

QStringList textosLinha(const LinhaNFe& l)
{
    QStringList t;
    t.resize(kQuantidadeColunas);
    t[kColSerie] = l.serie;
    t[kColNumero] = l.numero >= 1 ? QString::number(l.numero).rightJustified(6, u'0') : QString();
    t[kColEmissao] = gfFormatarDataMascara(QVariant(l.emissao), true);
    t[kColAutorizacao] = gfFormatarDataMascara(QVariant(l.autorizacao), true);
    t[kColDestinatario] = l.nome.toUpper();
    t[kColCnpjCpf] = gfFormatarCpfCnpj(l.cpfCnpj, l.tipoPessoa);
    t[kColSituacao] = l.situacao;
    t[kColChave] = l.chave;
    t[kColRetorno] = l.retorno;
    t[kColTotal] = gfFormatarValor(l.total);
    t[kColProtocolo] = l.protocolo;
    t[kColChaveSefaz] = l.chaveSefaz;
    t[kColTipo] = l.entrada ? QStringLiteral("E") : QStringLiteral("S");
    t[kColCfop] = l.cfop;
    return t;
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
