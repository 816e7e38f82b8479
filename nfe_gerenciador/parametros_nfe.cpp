#include "nfe_gerenciador/parametros_nfe.h"

#include "calc/impostos_produto.h"
#include "common/email.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/registro/registro.h"
#include "platform/segredos/segredos.h"
#include "platform/ui/servicos.h"

#include <QDir>

namespace nfegerenciador {

namespace {

// The screen writes its tables as the settings' owner: they are not subject to the
// screen-right check of the jobs.
constexpr qint16 kPermitido = 1;

qlonglong unidade() { return ui::servicos().unidadeAtual(); }
QVariant texto(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }
QVariant numero(const QString& t) { return t.trimmed().isEmpty() ? QVariant(0) : QVariant(t.trimmed().toLongLong()); }
QVariant numeroOuNulo(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed().toLongLong()); }
QVariant codigo(int c) { return c < 0 ? QVariant() : QVariant(c); }
QVariant dataParametro(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

QString abrir(const db::Valor& v)
{
    if (v.isNull() || v.toString().isEmpty())
        return {};
    try {
        return segredos::Cofre(gfArquivoChaveEmail()).abrir(v.toString());
    } catch (const segredos::ErroSegredo&) {
        return {};
    }
}

QString lerRegistro(const registro::Registro& r, const QString& nome)
{
    try {
        return r.ler(QStringLiteral("nfe"), nome).value_or(QString());
    } catch (const registro::ErroRegistro&) {
        return {};
    }
}

} // namespace

QStringList pastasMostradas()
{
    QStringList l;
    for (const char* p : {"nfe/arquivos/gerados", "nfe/arquivos/assinado", "nfe/lotes", "nfe/arquivos/procNFe",
                          "nfe/arquivos/PDF", "nfe/schemas", "nfe/arquivos/CCe"})
        l << arquivos::juntarCaminho(arquivos::pastaPrograma(), QLatin1String(p));
    return l;
}

QStringList pastasSistema()
{
    QStringList l;
    for (const char* p : {"nfe", "nfe/arquivos", "nfe/arquivos/assinado", "nfe/arquivos/assinado/cancelamento",
                          "nfe/arquivos/assinado/confRecebto", "nfe/arquivos/assinado/inutilizacao", "nfe/arquivos/CCe",
                          "nfe/arquivos/ConfRecebto", "nfe/arquivos/DownloadNFe", "nfe/arquivos/gerados", "nfe/arquivos/PDF",
                          "nfe/arquivos/procNFe", "nfe/lotes", "nfe/lotes/transmitidos", "nfe/retornos", "nfe/schemas"})
        l << arquivos::juntarCaminho(arquivos::pastaPrograma(), QLatin1String(p));
    return l;
}

QString msPastaSistema()
{
    for (const QString& p : pastasSistema())
        if (!QDir(p).exists() && !QDir().mkdir(p))
            return p;
    return {};
}

bool msMontarParametros(CamposParametrosNFe& c)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT * FROM ConfiguracaoNFe WHERE UnidadeOperacionalID = ?"),
                                            {unidade()});
    if (rs.eof()) {
        gfExecutarSQL(QStringLiteral("INSERT INTO ConfiguracaoNFe (UnidadeOperacionalID, DadosAdFonte) VALUES (?, 5)"),
                      kPermitido, true, {unidade()});
        return false;
    }
    const auto t = [&](const char* n) { return rs.campo(QLatin1String(n)).toString(); };
    const auto i = [&](const char* n, int nulo) {
        const db::Valor v = rs.campo(QLatin1String(n));
        return v.isNull() ? nulo : int(v.toLongLong());
    };
    const auto b = [&](const char* n) { return rs.campo(QLatin1String(n)).toBool(); };
    c.ambiente = i("Ambiente", 0);
    if (c.ambiente != 1 && c.ambiente != 2)
        c.ambiente = 0;
    c.numeroCertificado = t("NumeroCertificado");
    c.tipoEmissao = i("TipoEmissao", 1);
    if (!QList<int>{1, 2, 3, 6, 7}.contains(c.tipoEmissao))
        c.tipoEmissao = 1;
    c.formatoDanfe = i("FormatoDANFE", 1) == 2 ? 2 : 1;
    c.trace = b("AtivaTrace");
    c.emailAutomatico = b("EnviarNFeEmail");
    EnderecosNFe& e = c.enderecos;
    e.NfeRecepcao = t("NFeRecepcao");
    e.NfeRetRecepcao = t("NFeRetRecepcao");
    e.NfeInutilizacao = t("NFeInutilizacao");
    e.NfeConsultaProtocolo = t("NFeConsultaProtocolo");
    e.NfeStatusServico = t("NFeStatusServico");
    e.NfeConsultaCadastro = t("NfeConsultaCadastro");
    e.NfeRecepcaoEvento = t("NFeRecepcaoEvento");
    e.NFeAutorizacao = t("NfeAutorizacao");
    e.NFeRetAutorizacao = t("NfeRetAutorizacao");
    e.NfeRecepcaoDPEC = t("NfeRecepcaoDPEC");
    e.NfeConsultaDPEC = t("NfeConsultaDPEC");
    e.NfeConsultaDest = t("NfeConsultaDest");
    e.NfeDownloadNF = t("NfeDownloadNF");
    e.NFeManifestacao = t("NFeManifestacao");
    e.URLConsultaNFe = t("URLConsultaNFe");
    c.logo = t("LogoTipoNFe");
    c.logoCCe = t("LogoTipoCCe");
    const int padrao = i("EmailPadraoEnvio", 0);
    c.padraoEnvio = padrao == 1 || padrao == 2 ? padrao : 0;
    if (c.emailAutomatico) {
        c.smtp = t("EmailSMTP");
        c.emailOrigem = t("EmailEndereco");
        c.senhaEmail = abrir(rs.campo(QStringLiteral("EmailSenhaUsuario")));
        c.autenticar = b("EmailServidorAutenticar");
        c.ssl = b("EmailServidorConexaoSSL");
        c.portaSmtp = rs.campo(QStringLiteral("EmailPortaSMTP")).isNull() ? QString() : QString::number(i("EmailPortaSMTP", 0));
        c.usuario = t("EmailNomeUsuario");
        c.proxyServidor = t("EmailServidorProxy");
        c.proxyPorta = rs.campo(QStringLiteral("EmailProxyPorta")).isNull() ? QString() : QString::number(i("EmailProxyPorta", 0));
        c.proxyUsuario = t("EmailProxyusuario");
        c.proxySenha = abrir(rs.campo(QStringLiteral("EmailProxySenha")));
    }
    c.desconto = i("DANFEDesconto", -1);
    c.canhoto = i("DANFECanhoto", -1);
    c.tamanhoFonte = rs.campo(QStringLiteral("DadosAdFonte")).isNull() ? QString() : QString::number(i("DadosAdFonte", 0));
    c.serieNFID = i("SerieNFID", 0);
    c.autTransportador = b("AutXmlTransportador");
    c.autVendedor = b("AutXmlVendedor");
    c.contingenciaData = rs.campo(QStringLiteral("ContigenciaData")).toDate();
    const QString hora = t("ContigenciaHora").trimmed();
    c.contingenciaHora = hora.size() == 4 ? hora.left(2) + u':' + hora.mid(2) : QString();
    c.justificativa = t("ContigenciaJustificativa");
    c.fusoHorario = i("FusoHorario", 0);
    c.veraoInicio = rs.campo(QStringLiteral("DataHorVeraoI")).toDate();
    c.veraoFim = rs.campo(QStringLiteral("DataHorVeraoF")).toDate();
    return true;
}

void msMontarEstadoECasas(CamposParametrosNFe& c)
{
    const long estado = gfPegarEstadoEnderecoPessoa(long(unidade()), 2);
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT RetDataSefaz, RetDataQtDig, RetHoraSefaz, RetHoraQtDig, RetProtSefaz, RetProtQtDig FROM "
                       "Estado WHERE EstadoID = ?"),
        {qlonglong(estado)});
    QString* campos[] = {&c.retData, &c.qtdeData, &c.retHora, &c.qtdeHora, &c.retProt, &c.qtdeProt};
    for (int k = 0; k < 6; ++k)
        *campos[k] = rs.eof() || rs.campo(k).isNull() ? QString() : QString::number(rs.campo(k).toLongLong());
    db::Recordset casas = goConexao->consultar(
        QStringLiteral("SELECT QuantidadeCasasProdutos, QuantidadeCasasValorUnitario FROM Configuracao WHERE ClienteID = 7"));
    c.casasQuantidade = casas.eof() || casas.campo(0).isNull() ? QString() : casas.campo(0).toString();
    c.casasUnitario = casas.eof() || casas.campo(1).isNull() ? QString() : casas.campo(1).toString();
}

void msImportarRegistro(CamposParametrosNFe& c, const registro::Registro& r)
{
    const QString ambiente = lerRegistro(r, QStringLiteral("Ambiente"));
    if (ambiente == QLatin1String("1") || ambiente == QLatin1String("2"))
        c.ambiente = ambiente.toInt();
    c.numeroCertificado = lerRegistro(r, QStringLiteral("NoSerieCertificado"));
    EnderecosNFe& e = c.enderecos;
    e.NfeRecepcao = lerRegistro(r, QStringLiteral("NfeRecepcao"));
    e.NfeRetRecepcao = lerRegistro(r, QStringLiteral("NfeRetRecepcao"));
    e.NfeInutilizacao = lerRegistro(r, QStringLiteral("NfeInutilizacao"));
    e.NfeConsultaProtocolo = lerRegistro(r, QStringLiteral("NfeConsultaProtocolo"));
    e.NfeStatusServico = lerRegistro(r, QStringLiteral("NfeStatusServico"));
    e.NfeConsultaCadastro = lerRegistro(r, QStringLiteral("NfeConsultaCadastro"));
    e.NfeRecepcaoEvento = lerRegistro(r, QStringLiteral("NfeRecepcaoEvento"));
    e.NFeAutorizacao = lerRegistro(r, QStringLiteral("NFeAutorizacao"));
    e.NFeRetAutorizacao = lerRegistro(r, QStringLiteral("NFeRetAutorizacao"));
    e.NfeRecepcaoDPEC = lerRegistro(r, QStringLiteral("NfeRecepcaoDPEC"));
    e.NfeConsultaDPEC = lerRegistro(r, QStringLiteral("NfeConsultaDPEC"));
    e.NfeConsultaDest = lerRegistro(r, QStringLiteral("NfeConsultaDest"));
    e.NfeDownloadNF = lerRegistro(r, QStringLiteral("NfeDownloadNF"));
    e.NFeManifestacao = lerRegistro(r, QStringLiteral("NFeManifestacao"));
    e.URLConsultaNFe = lerRegistro(r, QStringLiteral("URLConsultaNFe"));
    c.logo = lerRegistro(r, QStringLiteral("DanfeLogo"));
    if (c.logo.isEmpty())
        c.logo = gfPegarCaminhoLogotipo();
    c.tipoEmissao = lerRegistro(r, QStringLiteral("TipoEmissao")) == QLatin1String("2") ? 2 : 1;
    c.formatoDanfe = lerRegistro(r, QStringLiteral("tipoDanfe")) == QLatin1String("2") ? 2 : 1;
    c.trace = lerRegistro(r, QStringLiteral("AtivaTrace")) != QLatin1String("0");
    QString padrao;
    try {
        padrao = r.ler(QStringLiteral("nfe\\eMail"), QStringLiteral("PadraoEnvio")).value_or(QString());
    } catch (const registro::ErroRegistro&) {
    }
    if (padrao == QLatin1String("1") || padrao == QLatin1String("2"))
        c.padraoEnvio = padrao.toInt();
    // The store's proxy password was never written by the writers and is not taken
    // in clear: it is typed again on the screen.
    c.proxyServidor = lerRegistro(r, QStringLiteral("ProxyHost"));
    c.proxyPorta = lerRegistro(r, QStringLiteral("ProxyPorta"));
    c.proxyUsuario = lerRegistro(r, QStringLiteral("ProxyUsuario"));
    c.proxySenha.clear();
    c.emailAutomatico = gfPegarEmailNFeAutomatico();
    if (!c.emailAutomatico) {
        c.proxyServidor.clear();
        c.proxyPorta.clear();
        c.proxyUsuario.clear();
    }
    DadosEmail m;
    gfPegarDadosEmailNFe(m);
    c.smtp = m.servidor;
    c.emailOrigem = m.endereco;
    c.senhaEmail = m.senha;
    c.usuario = m.usuario;
    c.portaSmtp = m.porta;
    c.autenticar = m.autenticacao != 0;
    c.ssl = m.ssl != 0;
}

comum::Resultado msAlterarParametros(const CamposParametrosNFe& c)
{
    QVariant senhaEmail, senhaProxy;
    try {
        senhaEmail = gfSelarSenhaEmail(c.senhaEmail);
        senhaProxy = gfSelarSenhaEmail(c.proxySenha);
    } catch (const segredos::ErroSegredo& e) {
        return comum::Resultado::emCaixa(e.descricao(), comum::Caixa::Erro);
    }
    const EnderecosNFe& e = c.enderecos;
    const bool contingencia = c.tipoEmissao != 1;
    QString hora = c.contingenciaHora;
    hora.remove(u':');
    // A refused statement told its own box: the failure carries no text.
    return comum::gravarEmTransacao([&] {
        const int r1 = gfExecutarSQL(
            QStringLiteral(
                "UPDATE Pessoa SET EmailNFeAutomatico = ?, NFeUsuarioAutenticacao = ?, NFePortaSMTP = ?, NFeSMTP = ?, "
                "NFeEmail = ?, NFeSenha = ?, NFeServidorAutenticacao = ?, NFeServidorConexaoSSL = ? WHERE PessoaID = "
                "?"),
            kPermitido, false,
            {c.emailAutomatico ? 1 : 0, texto(c.usuario), texto(c.portaSmtp), texto(c.smtp), texto(c.emailOrigem),
             senhaEmail, c.autenticar ? 1 : 0, c.ssl ? 1 : 0, unidade()});
        if (r1 != kSqlExecutado) return comum::Resultado::falha({});
        const int r2 = gfExecutarSQL(
            QStringLiteral(
                "UPDATE ConfiguracaoNFe SET AtualizarSistema = 0, Ambiente = ?, NumeroCertificado = ?, TipoEmissao = "
                "?, "
                "FormatoDANFE = ?, DANFEDesconto = ?, DANFECanhoto = ?, FusoHorario = ?, SerieNFID = ?, AtivaTrace = "
                "?, "
                "EnviarNFeEmail = ?, LogoTipoNFe = ?, LogoTipoCCe = ?, NFeStatusServico = ?, NFeRecepcao = ?, "
                "NFeRetRecepcao = ?, NFeInutilizacao = ?, NFeConsultaProtocolo = ?, NFeRecepcaoEvento = ?, "
                "NFeCancelamento = ?, "
                "NfeRecepcaoDPEC = ?, NfeConsultaDPEC = ?, NfeConsultaDest = ?, NfeDownloadNF = ?, NFeManifestacao = "
                "?, "
                "NfeConsultaCadastro = ?, URLConsultaNFe = ?, NfeAutorizacao = ?, NfeRetAutorizacao = ?, "
                "EmailPadraoEnvio = ?, "
                "EmailEndereco = ?, EmailSMTP = ?, EmailNomeUsuario = ?, EmailSenhaUsuario = ?, EmailServidorProxy = "
                "?, "
                "EmailProxyusuario = ?, EmailProxySenha = ?, EmailPortaSMTP = ?, EmailProxyPorta = ?, DadosAdFonte = "
                "?, "
                "EmailServidorAutenticar = ?, EmailServidorConexaoSSL = ?, AutXmlTransportador = ?, AutXmlVendedor = "
                "?, "
                "DataHorVeraoI = ?, DataHorVeraoF = ?, ContigenciaData = ?, ContigenciaHora = ?, "
                "ContigenciaJustificativa = ? "
                "WHERE UnidadeOperacionalID = ?"),
            kPermitido, false,
            {c.ambiente == 2 ? 2 : 1,
             texto(c.numeroCertificado),
             c.tipoEmissao,
             c.formatoDanfe,
             codigo(c.desconto),
             codigo(c.canhoto),
             c.fusoHorario > 0 ? QVariant(c.fusoHorario) : QVariant(),
             c.serieNFID > 0 ? QVariant(qlonglong(c.serieNFID)) : QVariant(),
             c.trace ? 1 : 0,
             c.emailAutomatico ? 1 : 0,
             texto(c.logo),
             texto(c.logoCCe),
             texto(e.NfeStatusServico),
             texto(e.NfeRecepcao),
             texto(e.NfeRetRecepcao),
             texto(e.NfeInutilizacao),
             texto(e.NfeConsultaProtocolo),
             texto(e.NfeRecepcaoEvento),
             texto(e.NfeRecepcaoEvento),
             texto(e.NfeRecepcaoDPEC),
             texto(e.NfeConsultaDPEC),
             texto(e.NfeConsultaDest),
             texto(e.NfeDownloadNF),
             texto(e.NFeManifestacao),
             texto(e.NfeConsultaCadastro),
             texto(e.URLConsultaNFe),
             texto(e.NFeAutorizacao),
             texto(e.NFeRetAutorizacao),
             c.padraoEnvio == 1 ? 1 : 2,
             texto(c.emailOrigem),
             texto(c.smtp),
             texto(c.usuario),
             senhaEmail,
             texto(c.proxyServidor),
             texto(c.proxyUsuario),
             senhaProxy,
             numero(c.portaSmtp),
             numero(c.proxyPorta),
             numero(c.tamanhoFonte),
             c.autenticar ? 1 : 0,
             c.ssl ? 1 : 0,
             c.autTransportador ? 1 : 0,
             c.autVendedor ? 1 : 0,
             dataParametro(c.veraoInicio),
             dataParametro(c.veraoFim),
             contingencia ? dataParametro(c.contingenciaData) : QVariant(),
             contingencia && hora.size() == 4 ? QVariant(hora) : QVariant(),
             contingencia ? texto(c.justificativa) : QVariant(),
             unidade()});
        if (r2 != kSqlExecutado) return comum::Resultado::falha({});
        const long estado = gfPegarEstadoEnderecoPessoa(long(unidade()), 2);
        if (estado > 0
            && gfExecutarSQL(QStringLiteral("UPDATE Estado SET RetDataSefaz = ?, RetDataQtDig = ?, RetHoraSefaz = ?, "
                                            "RetHoraQtDig = ?, RetProtSefaz = ?, RetProtQtDig = ? WHERE EstadoID = ?"),
                             kPermitido, false,
                             {numero(c.retData), numero(c.qtdeData), numero(c.retHora), numero(c.qtdeHora),
                              numero(c.retProt), numero(c.qtdeProt), qlonglong(estado)})
                   != kSqlExecutado)
            return comum::Resultado::falha({});
        if (gfExecutarSQL(QStringLiteral(
                              "UPDATE Configuracao SET QuantidadeCasasProdutos = ?, QuantidadeCasasValorUnitario = ? "
                              "WHERE ClienteID = 7"),
                          kPermitido, false, {numeroOuNulo(c.casasQuantidade), numeroOuNulo(c.casasUnitario)})
            != kSqlExecutado)
            return comum::Resultado::falha({});
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
}

ParametrosTelaNFe paraRegistro(const CamposParametrosNFe& c, const IdentificacaoUnidade& u, const QString& serie)
{
    ParametrosTelaNFe p;
    p.logoCCe = c.logoCCe;
    p.logo = c.logo;
    p.uf = u.uf;
    p.estadoIBGE = u.estadoIBGE;
    p.cnpj = u.cnpj;
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT IeRg FROM Pessoa WHERE PessoaID = ?"), {unidade()});
    p.ieRg = rs.eof() ? QString() : rs.campo(0).toString();
    p.homologacao = c.ambiente == 2;
    p.numeroCertificado = c.numeroCertificado;
    const EnderecosNFe& e = c.enderecos;
    p.recepcaoDPEC = e.NfeRecepcaoDPEC;
    p.consultaDPEC = e.NfeConsultaDPEC;
    p.consultaDest = e.NfeConsultaDest;
    p.downloadNF = e.NfeDownloadNF;
    p.manifestacao = e.NFeManifestacao;
    p.consultaCadastro = e.NfeConsultaCadastro;
    p.urlConsultaNFe = e.URLConsultaNFe;
    p.autorizacao = e.NFeAutorizacao;
    p.retAutorizacao = e.NFeRetAutorizacao;
    p.trace = c.trace;
    p.recepcao = e.NfeRecepcao;
    p.retRecepcao = e.NfeRetRecepcao;
    p.inutilizacao = e.NfeInutilizacao;
    p.consultaProtocolo = e.NfeConsultaProtocolo;
    p.statusServico = e.NfeStatusServico;
    p.recepcaoEvento = e.NfeRecepcaoEvento;
    p.canhoto = c.canhoto < 0 ? QString() : QString::number(c.canhoto);
    p.tamanhoFonte = c.tamanhoFonte;
    p.desconto = c.desconto < 0 ? QString() : QString::number(c.desconto);
    p.tipoImpressao = QString::number(c.formatoDanfe);
    p.casasQuantidade = c.casasQuantidade;
    p.casasUnitario = c.casasUnitario;
    p.smtp = c.smtp;
    p.senhaEmail = c.senhaEmail;
    p.emailOrigem = c.emailOrigem;
    p.portaSmtp = c.portaSmtp;
    p.ssl = c.ssl;
    p.proxyServidor = c.proxyServidor;
    p.proxyPorta = c.proxyPorta;
    p.proxySenha = c.proxySenha;
    p.proxyUsuario = c.proxyUsuario;
    p.serie = serie;
    p.idSerie = c.serieNFID > 0 ? QString::number(c.serieNFID) : QString();
    p.fusoHorario = c.fusoHorario > 0 ? QString::number(c.fusoHorario) : QString();
    p.tipoEmissao = QString::number(c.tipoEmissao);
    p.envioPeloSistema = c.padraoEnvio == 1;
    return p;
}

} // namespace nfegerenciador
