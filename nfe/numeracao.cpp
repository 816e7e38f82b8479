#include "nfe/numeracao.h"

#include "calc/consultas.h"
#include "calc/impostos_produto.h"
#include "common/nulos.h"
#include "common/relogio.h"
#include "nfe/formatacao_xml.h"
#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace {

const QStringList& colunasNotaFiscal()
{
    static const QStringList c = {QStringLiteral("NotaFiscalID"),     QStringLiteral("TransacaoID"),
                                  QStringLiteral("NumeroNota"),       QStringLiteral("DataEmissao"),
                                  QStringLiteral("DataEntradaSaida"), QStringLiteral("UnidadeOperacionalID"),
                                  QStringLiteral("HoraEntradaSaida"), QStringLiteral("NotafiscalEletronica"),
                                  QStringLiteral("Cancelado"),        QStringLiteral("MotivoID"),
                                  QStringLiteral("NFEGerado"),        QStringLiteral("ChaveNFe"),
                                  QStringLiteral("SituacaoID"),       QStringLiteral("RetornoSefaz"),
                                  QStringLiteral("Protocolo"),        QStringLiteral("ChaveSefaz"),
                                  QStringLiteral("DataAutorizacao"),  QStringLiteral("ProtocoloCancelamento"),
                                  QStringLiteral("DataCancelamento"), QStringLiteral("HoraCancelamento")};
    return c;
}

bool colunaData(const QString& c) { return c.startsWith(QLatin1String("Data"), Qt::CaseInsensitive); }

} // namespace

namespace {

qlonglong valorDaSerie(const QString& psSerie)
{
    bool numero = false;
    const qlonglong valor = psSerie.trimmed().toLongLong(&numero);
    if (!numero) throw std::invalid_argument("série de NF-e que não é número: " + psSerie.trimmed().toStdString());
    return valor;
}

struct NumerosDaSerie {
    qlonglong maior = 0;
    bool tomado = false; // plNumero held by another transaction
};

NumerosDaSerie lerNumerosDaSerie(qlonglong serie, long transacao, qlonglong numero)
{
    // NumeroNota is text: "1000000" sorts before "999999", so the highest is found as a number.
    // Rows written since the numbers got their own columns are found by those too.
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT NF.NumeroNota, NF.TransacaoID FROM (NotaFiscal NF INNER JOIN Transacao T ON "
                            "T.TransacaoID = NF.TransacaoID) INNER JOIN SerieNF S ON S.SerieNFID = T.SerieNFID "
                            "WHERE T.ModeloNFID = 55 AND T.UnidadeOperacionalID = ? AND S.Serie = ? "
                            "UNION ALL SELECT NFeNumero, TransacaoID FROM NotaFiscal WHERE UnidadeOperacionalID = ? "
                            "AND NFeModelo = 55 AND NFeSerie = ?"),
                        {qlonglong(calc::unidadeAtual()), serie, qlonglong(calc::unidadeAtual()), serie});
    NumerosDaSerie r;
    for (; !rs.eof(); rs.moveNext()) {
        bool ok = false;
        const qlonglong n = rs.campo(0).toString().trimmed().toLongLong(&ok);
        if (!ok) continue;
        r.maior = std::max(r.maior, n);
        if (n == numero && rs.campo(1).toLongLong() != transacao) r.tomado = true;
    }
    return r;
}

struct Faixa {
    qlonglong inicio = 0, fim = 0;
};

// The ranges of the series voided at the authority for the current unit: it refuses an
// NF-e of any of their numbers.
QList<Faixa> faixasInutilizadas(qlonglong serie)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT Serie, NumeroInicial, NumeroFinal FROM "
                                                      "NotaFiscalInutilizada WHERE UnidadeOperacionalID = ?"),
                                       {qlonglong(calc::unidadeAtual())});
    QList<Faixa> r;
    for (; !rs.eof(); rs.moveNext()) {
        bool ok = false;
        if (rs.campo(0).toString().trimmed().toLongLong(&ok) != serie || !ok) continue;
        r.append({rs.campo(1).toLongLong(), rs.campo(2).toLongLong()});
    }
    return r;
}

// The first number from n on that no voided range holds.
qlonglong foraDasInutilizadas(qlonglong n, const QList<Faixa>& faixas)
{
    for (bool moveu = true; moveu;) {
        moveu = false;
        for (const Faixa& f : faixas)
            if (n >= f.inicio && n <= f.fim) {
                n = f.fim + 1;
                moveu = true;
            }
    }
    return n;
}

bool inutilizado(qlonglong n, const QList<Faixa>& faixas) { return foraDasInutilizadas(n, faixas) != n; }

} // namespace

QString gfObterProximoNumeroNFe(const QString& psSerie)
{
    if (psSerie.trimmed().isEmpty()) return {};
    const qlonglong serie = valorDaSerie(psSerie);
    return gfCompletarZeros(foraDasInutilizadas(lerNumerosDaSerie(serie, 0, -1).maior + 1, faixasInutilizadas(serie)),
                            9);
}

long long gfReservarNumeroNFe(long plTransacaoID, const QString& psSerie, long long plProposto)
{
    const qlonglong serie = valorDaSerie(psSerie);
    const NumerosDaSerie n = lerNumerosDaSerie(serie, plTransacaoID, plProposto);
    const QList<Faixa> faixas = faixasInutilizadas(serie);
    if (plProposto > 0 && !n.tomado && !inutilizado(plProposto, faixas)) return plProposto;
    return foraDasInutilizadas(n.maior + 1, faixas);
}

bool gfNumeroNFeTomado(long plTransacaoID, const QString& psSerie, long long plNumero)
{
    return lerNumerosDaSerie(valorDaSerie(psSerie), plTransacaoID, plNumero).tomado;
}

QString gfObterChaveNFe(long plTransacaoID)
{
    return calc::primeiroValor(QStringLiteral("SELECT ChaveNFe FROM NotaFiscal WHERE TransacaoID = ?"),
                               {qlonglong(plTransacaoID)})
        .toString();
}

QString gfObterDadoNotaFiscal(long plTransacaoID, const QString& psColuna)
{
    QString coluna;
    for (const QString& c : colunasNotaFiscal())
        if (c.compare(psColuna.trimmed(), Qt::CaseInsensitive) == 0) coluna = c;
    if (coluna.isEmpty()) throw std::invalid_argument("coluna de NotaFiscal desconhecida: " + psColuna.toStdString());
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT %1 FROM NotaFiscal WHERE TransacaoID = ?").arg(coluna),
                                       {qlonglong(plTransacaoID)});
    if (rs.eof()) return QStringLiteral("0");
    const db::Valor v = rs.campo(0);
    if (v.isNull()) return {};
    if (colunaData(coluna)) {
        const QDateTime d = v.toDateTime();
        if (!d.isValid()) return v.toString();
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    return v.toString();
}

void gfObterFormatoRetornoSefaz(int& piDataInicio, int& piDataTamanho, int& piHoraInicio, int& piHoraTamanho,
                                int& piProtocoloInicio, int& piProtocoloTamanho)
{
    const long estado = gfPegarEstadoEnderecoPessoa(calc::unidadeAtual(), 2);
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT RetDataSefaz, RetDataQtDig, RetHoraSefaz, RetHoraQtDig, RetProtSefaz, RetProtQtDig "
                            "FROM Estado WHERE EstadoID = ?"),
                        {qlonglong(estado)});
    if (rs.eof()) return;
    int* saidas[] = {&piDataInicio,  &piDataTamanho,     &piHoraInicio,
                     &piHoraTamanho, &piProtocoloInicio, &piProtocoloTamanho};
    for (int i = 0; i < 6; ++i) *saidas[i] = gfTratarNuloInteiro(rs.campo(i));
}

bool gfLerHorarioUnidade(QString& psLegenda, QString& psDesignador)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral(
            "SELECT FusoHorario, DataHorVeraoI, DataHorVeraoF FROM ConfiguracaoNFe WHERE UnidadeOperacionalID = ?"),
        {qlonglong(calc::unidadeAtual())});
    if (rs.eof()) return false;
    const QString formato = QStringLiteral("yyyyMMdd");
    const QString hoje = gfHoje().toString(formato);
    const QString inicio = rs.campo(1).toDate().toString(formato);
    const QString fim = rs.campo(2).toDate().toString(formato);
    const bool verao = hoje > inicio && hoje < fim;
    const int fuso = gfTratarNuloInteiro(rs.campo(0)) - (verao ? 1 : 0);
    psDesignador = QStringLiteral("-") + gfCompletarZeros(fuso, 2) + QStringLiteral(":00");
    psLegenda = (verao ? QStringLiteral("Horário de Verão [") : QStringLiteral("Horário Normal [")) + psDesignador
                + QLatin1Char(']');
    return true;
}

void gfGravarLogNFe(const QString& psModulo, const QString& psFuncao, const QString& psRetorno)
{
    const QString arquivo = arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("LogNFe.txt"));
    QFile::remove(arquivo);
    const QString texto = QStringLiteral("Data   : ") + gfHoje().toString(QStringLiteral("dd/MM/yyyy"))
                          + QStringLiteral("\r\n") + QStringLiteral("Módulo : ") + psModulo + QStringLiteral("\r\n")
                          + QStringLiteral("Função : ") + psFuncao + QStringLiteral("\r\n")
                          + QStringLiteral("Retorno: ") + psRetorno + QStringLiteral("\r\n");
    QString erro;
    if (!arquivos::gravarArquivoAnsi(arquivo, texto, &erro))
        throw std::runtime_error("não foi possível gravar LogNFe.txt: " + erro.toStdString());
}
