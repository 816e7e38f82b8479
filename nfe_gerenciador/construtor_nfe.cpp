#include "nfe_gerenciador/construtor_nfe.h"

#include "common/globais.h"
#include "common/formatacao.h"
#include "platform/db/conexao.h"
#include "platform/nfe/servico/servico.h"
#include "platform/nfe/servico/xml_documento.h"
#include "platform/registro/registro.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

QString gfLerRegistro(long, const QString& psChave, const QString& psNome)
{
    try {
        return registro::Registro().ler(psChave, psNome).value_or(QString());
    } catch (const registro::ErroRegistro&) {
        return {};
    }
}

QString gfObterChaveNFe(long plTransacaoID)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT ChaveNFe FROM NotaFiscal WHERE TransacaoID = ?"),
                                            {qlonglong(plTransacaoID)});
    return rs.eof() ? QString() : rs.campo(QStringLiteral("ChaveNFe")).toString();
}

QString gfObterDadoNotaFiscal(long plTransacaoID, const QString& psColuna)
{
    static const QStringList colunas = {
        QStringLiteral("NotaFiscalID"), QStringLiteral("TransacaoID"), QStringLiteral("NumeroNota"),
        QStringLiteral("DataEmissao"), QStringLiteral("DataEntradaSaida"), QStringLiteral("HoraEntradaSaida"),
        QStringLiteral("ChaveNFe"), QStringLiteral("SituacaoID"), QStringLiteral("RetornoSefaz"),
        QStringLiteral("Protocolo"), QStringLiteral("ChaveSefaz"), QStringLiteral("DataAutorizacao"),
        QStringLiteral("MotivoID"), QStringLiteral("Cancelado"), QStringLiteral("ProtocoloCancelamento"),
        QStringLiteral("DataCancelamento"), QStringLiteral("HoraCancelamento"), QStringLiteral("UnidadeOperacionalID")};
    const auto coluna = std::find_if(colunas.begin(), colunas.end(), [&](const QString& c) {
        return c.compare(psColuna, Qt::CaseInsensitive) == 0;
    });
    if (coluna == colunas.end())
        throw std::invalid_argument("coluna desconhecida de NotaFiscal: " + psColuna.toStdString());
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT %1 FROM NotaFiscal WHERE TransacaoID = ?").arg(*coluna),
                                            {qlonglong(plTransacaoID)});
    if (rs.eof())
        return QStringLiteral("0");
    const db::Valor v = rs.campo(*coluna);
    if (v.isNull())
        return {};
    if (coluna->startsWith(QLatin1String("Data")))
        return gfFormatarDataMascara(v, true);
    return v.toString();
}

QString gfObterProximoNumeroNFe(const QString& psSerie)
{
    bool numero = false;
    const long serie = psSerie.trimmed().toLong(&numero);
    if (!numero)
        return {};
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT NotaFiscal.NumeroNota FROM (NotaFiscal INNER JOIN Transacao ON NotaFiscal.TransacaoID = "
                       "Transacao.TransacaoID) INNER JOIN SerieNF ON Transacao.SerieNFID = SerieNF.SerieNFID "
                       "WHERE Transacao.UnidadeOperacionalID = ? AND Transacao.ModeloNFID = 55 AND SerieNF.Serie = ?"),
        {qlonglong(ui::servicos().unidadeAtual()), qlonglong(serie)});
    qlonglong maior = 0;
    for (; !rs.eof(); rs.moveNext())
        maior = qMax(maior, rs.campo(QStringLiteral("NumeroNota")).toString().trimmed().toLongLong());
    return QString::number(maior + 1).rightJustified(9, u'0');
}

void gfObterFormatoRetornoSefaz(int& piDataInicio, int& piDataTamanho, int& piHoraInicio, int& piHoraTamanho,
                                int& piProtocoloInicio, int& piProtocoloTamanho)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Estado.RetDataSefaz, Estado.RetDataQtDig, Estado.RetHoraSefaz, Estado.RetHoraQtDig, "
                       "Estado.RetProtSefaz, Estado.RetProtQtDig FROM ((PessoaEndereco INNER JOIN Bairro ON "
                       "PessoaEndereco.BairroID = Bairro.BairroID) INNER JOIN Cidade ON Bairro.CidadeID = "
                       "Cidade.CidadeID) INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID "
                       "WHERE PessoaEndereco.PessoaID = ? AND PessoaEndereco.TipoEnderecoID = 2"),
        {qlonglong(ui::servicos().unidadeAtual())});
    if (rs.eof())
        return;
    const auto n = [&](const char* c) { return rs.campo(QLatin1String(c)).isNull() ? 0 : rs.campo(QLatin1String(c)).toInt(); };
    piDataInicio = n("RetDataSefaz");
    piDataTamanho = n("RetDataQtDig");
    piHoraInicio = n("RetHoraSefaz");
    piHoraTamanho = n("RetHoraQtDig");
    piProtocoloInicio = n("RetProtSefaz");
    piProtocoloTamanho = n("RetProtQtDig");
}

QString gfObterValorTagXML(const QString& psArquivo, const QString& psElemento)
{
    QFile f(psArquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const sefaz::DocumentoXml d = sefaz::DocumentoXml::ler(f.readAll());
    if (!d.valido())
        return {};
    const QStringList partes = psElemento.split(QStringLiteral("//"));
    _xmlNode* no = d.raiz();
    for (const QString& parte : partes) {
        no = sefaz::primeiroElemento(no, parte.trimmed().toUtf8().constData());
        if (!no)
            return {};
    }
    return sefaz::texto(no);
}

QString gfMontarCorpoEmailNFe(const QString& psSerie, const QString& psNumero, const QString& psNome,
                              const QString& psCpfCnpj, const QString& psChave, const QString& psProtocolo,
                              const QString& psEmpresa)
{
    const auto e = [](const QString& t) { return t.toHtmlEscaped(); };
    return QStringLiteral("<html><body><p>Prezado(a) %1,</p>"
                          "<p>Segue a Nota Fiscal Eletrônica série %2, número %3, emitida por %4 para %1 "
                          "(CNPJ/CPF %5).</p><p>Chave de acesso: %6<br>Protocolo de autorização: %7</p>"
                          "</body></html>")
        .arg(e(psNome), e(psSerie), e(psNumero), e(psEmpresa), e(psCpfCnpj), e(psChave), e(psProtocolo));
}

bool gfEnviarEmailNFe(const QString& psServidor, const QString& psPorta, bool pbAutenticar, bool pbSSL,
                      const QString& psUsuario, const QString& psSenha, const QString& psRemetente,
                      const QString& psAssunto, const QString& psDestinatario, const QString& psCorpoHTML,
                      const QString& psAnexos)
{
    sefaz::MensagemEmail m;
    m.servidor = psServidor;
    m.porta = psPorta;
    m.autenticar = pbAutenticar;
    m.ssl = pbSSL;
    m.usuario = psUsuario;
    m.senha = psSenha;
    m.remetente = psRemetente;
    m.assunto = psAssunto;
    m.destinatario = psDestinatario;
    m.corpoHtml = psCorpoHTML;
    for (const QString& a : psAnexos.split(u';', Qt::SkipEmptyParts))
        if (QFileInfo::exists(a.trimmed()))
            m.anexos << a.trimmed();
    const sefaz::EnviadorEmail& enviar = sefaz::enviadorEmail();
    const QString erro = enviar ? enviar(m) : QStringLiteral("O envio de e-mail não está disponível.");
    if (erro.isEmpty())
        return true;
    ui::dialogos().mensagem(erro + QStringLiteral(" - Erro ao tentar enviar a mensagem"), ui::Botoes::Ok,
                            ui::Icone::Critico, gsUsuario);
    return false;
}
