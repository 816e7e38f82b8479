/*
 * Gathers the NF-e settings as name and value pairs for three store keys, then writes them over
 * what the store already holds. Two public writers fill the same kind of collector: one from the
 * parameters screen's struct, the other from a query on the current unit's row. Both finish in
 * gravarRegistroNFe, so the store is not touched until every value has been gathered. That step
 * writes the keys first and then hands the two passwords to the secrets, filed by CNPJ. A store or
 * secret exception becomes an error box result there; database errors are not caught here.
 */
#include "nfe_gerenciador/registro_nfe.h"

#include "common/email.h"
#include "common/globais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/nfe/servico/configuracao.h"
#include "platform/registro/registro.h"
#include "platform/segredos/segredos.h"
#include "platform/ui/servicos.h"

#include <QHash>
#include <QStringList>

namespace nfegerenciador {

namespace {

const QString kNfe = QStringLiteral("nfe");
const QString kEmail = QStringLiteral("nfe\\eMail");
const QString kProxy = QStringLiteral("nfe\\Proxy");

// The values of one save, key by key, applied to the store in one go per key: a
// key whose unnamed default value holds text is rebuilt, any other keeps the values
// it has and gets these over them. No password stays in the store.
class Escrita {
public:
    // Only queues the pair, so a writer may still give up before aplicar without leaving a trace.
    // Pairs keep the order of the calls, and when a name is queued twice the later value wins in
    // aplicar.
    void valor(const QString& chave, const QString& nome, const QString& v) { valores_[chave].append({nome, v}); }

    // Works in two passes: first drop the keys that must be rebuilt, then merge and rewrite. The
    // merge has to read each key after the first pass, otherwise a rebuilt key would get its old
    // values back.
    void aplicar(registro::Registro& r) const
    {
        // Sub-keys come before their parent here, so their unnamed values are read before "nfe"
        // itself may be deleted. An unnamed value that is absent counts as empty and leaves the
        // key alone.
        for (const QString& chave : {kProxy, kEmail, kNfe})
            if (!r.ler(chave, QString()).value_or(QString()).isEmpty())
                r.apagarChave(chave);
        // The parent is written before its sub-keys, the reverse of the deletion order.
        for (const QString& chave : {kNfe, kEmail, kProxy}) {
            // A key with nothing queued is not rewritten. Both writers queue values for all three
            // keys, which a new writer must also do if a key deleted above is to come back.
            if (!valores_.contains(chave))
                continue;
            // Starting from the stored values is what preserves names this program does not queue.
            registro::Valores todos = r.valores(chave);
            for (const auto& [nome, v] : valores_.value(chave)) {
                // Names match without regard to case, so a stored "cnpj" takes the value queued as
                // "CNPJ" and keeps its stored spelling instead of gaining a twin.
                auto it = std::find_if(todos.begin(), todos.end(),
                                       [&](const auto& par) { return par.first.compare(nome, Qt::CaseInsensitive) == 0; });
                if (it != todos.end())
                    it->second = v;
                else
                    todos.append({nome, v});
            }
            // Runs after the merge, so it removes a "Senha" left in the store as well as one that
            // was queued by mistake. Only the mail and proxy keys are filtered.
            if (chave != kNfe)
                todos.removeIf([](const auto& par) { return par.first.compare(QLatin1String("Senha"), Qt::CaseInsensitive) == 0; });
            r.regravarChave(chave, todos);
        }
    }

private:
    // The hash has no order of its own, which is why aplicar names the keys explicitly; within one
    // key the list keeps the queued order.
    QHash<QString, registro::Valores> valores_;
};

// The file name is read as Latin-1, so pass plain literals only. "CCeDtPkt.xtr" becomes the
// program folder, then "nfe", then that name.
QString pastaNfe(const char* arquivo)
{
    return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe"), QLatin1String(arquivo));
}

// The state registration as the builder cleans its header data, without dots.
QString ieLimpa(const QString& ieRg)
{
    // Escaping comes first and is not damaged by the removals, since the entities it makes hold no
    // hyphen, backslash or dot. "12.345-6" becomes "123456"; spaces inside the text stay.
    QString s = ieRg.trimmed().toHtmlEscaped();
    s.remove(u'-');
    s.remove(u'\\');
    s.remove(u'.');
    return s;
}

// Null, empty and unopenable values all come back as an empty password, so one secret that cannot
// be opened does not stop the unit's copy. The caller cannot tell these cases apart.
QString abrirSenhaGuardada(const db::Valor& v)
{
    if (v.isNull() || v.toString().isEmpty())
        return {};
    // The mail and the proxy password columns are both opened with this one key file.
    try {
        return segredos::Cofre(gfArquivoChaveEmail()).abrir(v.toString());
    } catch (const segredos::ErroSegredo&) {
        return {};
    }
}

// A store or a secret that cannot be written is refused for the error box.
comum::Resultado gravarRegistroNFe(const Escrita& e, registro::Registro& r, const QString& cnpj,
                                   const QString& senhaEmail, const QString& senhaProxy)
{
    // The order matters on failure: an exception skips whatever follows it, so when the store
    // refuses, neither password is handed over.
    try {
        e.aplicar(r);
        sefaz::guardarSenhaEmail(cnpj, senhaEmail);
        sefaz::guardarSenhaProxy(cnpj, senhaProxy);
    } catch (const registro::ErroRegistro& erro) {
        return comum::Resultado::emCaixa(erro.descricao(), comum::Caixa::Erro);
    } catch (const segredos::ErroSegredo& erro) {
        return comum::Resultado::emCaixa(erro.descricao(), comum::Caixa::Erro);
    }
    // Success carries no text here; a writer that wants a status message adds its own.
    return comum::Resultado::sucesso();
}

// Emission types the screen's writer accepts. Any other code, such as "4" or an empty choice, is
// not queued.
const QStringList kTiposEmissao = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("6"),
                                   QStringLiteral("7")};

} // namespace

// The unit's copy cuts the leading "Emitido por " off this text by its length, so a change to that
// prefix must be made in both places.
QString textoDanfeInfo()
{
    QString t = QStringLiteral("Emitido por ") + gsTituloSistema;
    if (!gsSuporteSite.isEmpty())
        t += QStringLiteral(" - ") + gsSuporteSite;
    return t;
}

// "2" gives ",0.###". A blank box gives the same format as "3", and text that is not a number
// counts as 0 and gives ",0.#".
QString formatoQuantidade(const QString& casas)
{
    if (casas.trimmed().isEmpty())
        return QStringLiteral(",0.####");
    return QStringLiteral(",0.") + QString(casas.trimmed().toInt() + 1, u'#');
}

// Unlike the quantity format, no extra place is added: "2" gives ",0.00". A blank box gives the
// same format as "4".
QString formatoUnitario(const QString& casas)
{
    if (casas.trimmed().isEmpty())
        return QStringLiteral(",0.0000");
    return QStringLiteral(",0.") + QString(casas.trimmed().toInt(), u'0');
}

// Takes everything from p and reads no table, so the caller must have filled in the unit's
// address, CNPJ and series beforehand. The CNPJ is also what the two passwords are filed under.
comum::Resultado gfGravarRegistroParametrosNFe(const ParametrosTelaNFe& p, registro::Registro& r)
{
    Escrita e;
    // Shorthand for the main key; mail and proxy values go through e.valor with their own key.
    const auto v = [&](const char* nome, const QString& valor) { e.valor(kNfe, QLatin1String(nome), valor); };
    v("AtualizarSistema", QStringLiteral("77"));
    v("Modelo", QStringLiteral("55"));
    v("DataPacket", pastaNfe("NFeDtPkt.xtr"));
    v("DataPacketFormSeg", pastaNfe("NFeDtPkt-FS.xtr"));
    v("DataPacketCCe", pastaNfe("CCeDtPkt.xtr"));
    v("CCeLogo", p.logoCCe);
    v("DanfeInfo", textoDanfeInfo());
    v("DanfeLogo", p.logo);
    v("UnidadeFederada", p.uf);
    // The flag knows only two states, so a screen where no environment was chosen is written as
    // "1".
    v("Ambiente", p.homologacao ? QStringLiteral("2") : QStringLiteral("1"));
    v("NoSerieCertificado", p.numeroCertificado);
    v("CNPJ", p.cnpj);
    v("IE", ieLimpa(p.ieRg));
    v("TotalizadorPisCofins", QStringLiteral("0"));
    v("indSinc", QStringLiteral("0"));
    v("NfeRecepcaoDPEC", p.recepcaoDPEC);
    v("NfeConsultaDPEC", p.consultaDPEC);
    v("NfeConsultaDest", p.consultaDest);
    v("NfeDownloadNF", p.downloadNF);
    v("NFeManifestacao", p.manifestacao);
    v("NfeConsultaCadastro", p.consultaCadastro);
    v("URLConsultaNFe", p.urlConsultaNFe);
    v("NFeAutorizacao", p.autorizacao);
    v("NFeRetAutorizacao", p.retAutorizacao);
    v("AtivaTrace", p.trace ? QStringLiteral("1") : QStringLiteral("0"));
    v("NfeRecepcao", p.recepcao);
    v("NfeRetRecepcao", p.retRecepcao);
    v("NfeInutilizacao", p.inutilizacao);
    v("NfeConsultaProtocolo", p.consultaProtocolo);
    v("NfeStatusServico", p.statusServico);
    v("NfeRecepcaoEvento", p.recepcaoEvento);
    v("VerProc", p.versao.trimmed());
    v("PathPrincipal", arquivos::pastaPrograma());
    v("TotalizarCfop", QStringLiteral("0"));
    v("DanfeCanhoto", p.canhoto);
    v("SizeFontObs", p.tamanhoFonte);
    v("DanfeTpDesc", p.desconto);
    // With any other code the name is not queued, so aplicar leaves the stored tipoDanfe as it
    // was, unless the key is being rebuilt.
    if (p.tipoImpressao == QLatin1String("1") || p.tipoImpressao == QLatin1String("2"))
        v("tipoDanfe", p.tipoImpressao);
    v("FormatoItemQtd", formatoQuantidade(p.casasQuantidade));
    v("FormatoItemUnt", formatoUnitario(p.casasUnitario));
    v("AvisoExpiraCertificado", QStringLiteral("30"));
    e.valor(kEmail, QStringLiteral("ServidorSMTP"), p.smtp);
    e.valor(kEmail, QStringLiteral("NomeExibicao"), QStringLiteral("Nota Fiscal Eletrônica"));
    e.valor(kEmail, QStringLiteral("eMail"), p.emailOrigem);
    // A blank mail port is stored as "0", while the proxy port below goes in exactly as typed.
    e.valor(kEmail, QStringLiteral("Porta"), p.portaSmtp.trimmed().isEmpty() ? QStringLiteral("0") : p.portaSmtp.trimmed());
    e.valor(kEmail, QStringLiteral("SSL"), p.ssl ? QStringLiteral("1") : QStringLiteral("0"));
    e.valor(kProxy, QStringLiteral("Host"), p.proxyServidor);
    e.valor(kProxy, QStringLiteral("Porta"), p.proxyPorta);
    e.valor(kProxy, QStringLiteral("Usuario"), p.proxyUsuario);
    v("UnidadeFederadaCodigo", p.estadoIBGE);
    v("Serie", p.serie);
    v("Fusohorario", p.fusoHorario);
    // Same rule as tipoDanfe: an unlisted code keeps the stored value instead of overwriting it.
    if (kTiposEmissao.contains(p.tipoEmissao))
        v("TipoEmissao", p.tipoEmissao);
    v("IdSerie", p.idSerie);
    e.valor(kEmail, QStringLiteral("PadraoEnvio"), p.envioPeloSistema ? QStringLiteral("1") : QStringLiteral("2"));
    comum::Resultado feito = gravarRegistroNFe(e, r, p.cnpj, p.senhaEmail, p.proxySenha);
    // The text is set only on success, so the error text of a refusal reaches the caller
    // unchanged.
    if (feito.ok) feito.mensagem = QStringLiteral("Gravação efetuada com êxito.");
    return feito;
}

// Reads the row, resolves the series, queues the values and writes them. Unlike the screen's
// writer it stores most codes as the table holds them, without filtering.
comum::Resultado gfGravarRegistroUnidadeNFe(registro::Registro& r)
{
    // The joins are all inner, so a unit whose type 2 address lacks its district, city or state
    // gives no row at all. Only the first row is used.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT ConfiguracaoNFe.Ambiente, ConfiguracaoNFe.NumeroCertificado, ConfiguracaoNFe.TipoEmissao, "
            "ConfiguracaoNFe.FormatoDANFE, ConfiguracaoNFe.AtivaTrace, ConfiguracaoNFe.LogoTipoNFe, "
            "ConfiguracaoNFe.LogoTipoCCe, ConfiguracaoNFe.NFeStatusServico, ConfiguracaoNFe.NFeRecepcao, "
            "ConfiguracaoNFe.NFeRetRecepcao, ConfiguracaoNFe.NFeCancelamento, ConfiguracaoNFe.NFeInutilizacao, "
            "ConfiguracaoNFe.NFeConsultaProtocolo, ConfiguracaoNFe.NFeRecepcaoEvento, ConfiguracaoNFe.NfeRecepcaoDPEC, "
            "ConfiguracaoNFe.NfeConsultaDPEC, ConfiguracaoNFe.NfeConsultaDest, ConfiguracaoNFe.NfeDownloadNF, "
            "ConfiguracaoNFe.NFeManifestacao, ConfiguracaoNFe.NfeConsultaCadastro, ConfiguracaoNFe.URLConsultaNFe, "
            "ConfiguracaoNFe.NfeAutorizacao, ConfiguracaoNFe.NfeRetAutorizacao, ConfiguracaoNFe.FusoHorario, "
            "ConfiguracaoNFe.SerieNFID, ConfiguracaoNFe.EmailPadraoEnvio, ConfiguracaoNFe.EmailEndereco, "
            "ConfiguracaoNFe.EmailSMTP, ConfiguracaoNFe.EmailPortaSMTP, ConfiguracaoNFe.EmailServidorConexaoSSL, "
            "ConfiguracaoNFe.EmailSenhaUsuario, ConfiguracaoNFe.EmailServidorProxy, ConfiguracaoNFe.EmailProxyPorta, "
            "ConfiguracaoNFe.EmailProxyusuario, ConfiguracaoNFe.EmailProxySenha, ConfiguracaoNFe.DANFEDesconto, "
            "ConfiguracaoNFe.DANFECanhoto, ConfiguracaoNFe.DadosAdFonte, Pessoa.CpfCnpj, Pessoa.IeRg, Estado.UF, "
            "Estado.EstadoIBGE FROM ((((ConfiguracaoNFe INNER JOIN Pessoa ON ConfiguracaoNFe.UnidadeOperacionalID = "
            "Pessoa.PessoaID) INNER JOIN PessoaEndereco ON Pessoa.PessoaID = PessoaEndereco.PessoaID) INNER JOIN "
            "Bairro ON PessoaEndereco.BairroID = Bairro.BairroID) INNER JOIN Cidade ON Bairro.CidadeID = "
            "Cidade.CidadeID) INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID WHERE "
            "ConfiguracaoNFe.UnidadeOperacionalID = ? AND PessoaEndereco.TipoEnderecoID = 2"),
        {qlonglong(ui::servicos().unidadeAtual())});
    // Leaves before anything is queued, so the store keeps its previous settings.
    if (rs.eof()) return comum::Resultado::falha({});
    // t gives the field as text; n passes it through an integer, so the store receives plain
    // digits.
    const auto t = [&](const char* c) { return rs.campo(QLatin1String(c)).toString(); };
    const auto n = [&](const char* c) { return QString::number(rs.campo(QLatin1String(c)).toLongLong()); };

    // The unit's own series: its chosen one, else series 1 of the NF-e model.
    const db::Valor idSerie = rs.campo(QStringLiteral("SerieNFID"));
    // With a series chosen, only that ID is looked up; the default series is not tried when its
    // row is gone.
    db::Recordset serie = idSerie.isNull()
                              ? goConexao->consultar(QStringLiteral("SELECT SerieNFID, Serie FROM SerieNF WHERE "
                                                                    "ModeloNFID = 55 AND Serie = 1"))
                              : goConexao->consultar(QStringLiteral("SELECT SerieNFID, Serie FROM SerieNF WHERE SerieNFID = ?"),
                                                     {idSerie.toLongLong()});

    Escrita e;
    const auto v = [&](const char* nome, const QString& valor) { e.valor(kNfe, QLatin1String(nome), valor); };
    v("AtualizarSistema", QStringLiteral("77"));
    v("Modelo", QStringLiteral("55"));
    // When the lookup found nothing, the series number falls back to "1" and its ID is left empty.
    v("Serie", serie.eof() ? QStringLiteral("1") : serie.campo(QStringLiteral("Serie")).toString());
    v("IdSerie", serie.eof() ? QString() : serie.campo(QStringLiteral("SerieNFID")).toString());
    v("DataPacket", pastaNfe("NFeDtPkt.xtr"));
    v("DataPacketFormSeg", pastaNfe("NFeDtPkt-FS.xtr"));
    v("DataPacketCCe", pastaNfe("CCeDtPkt.xtr"));
    v("DanfeLogo", t("LogoTipoNFe"));
    v("CCeLogo", t("LogoTipoCCe"));
    v("UnidadeFederada", t("UF"));
    v("Ambiente", n("Ambiente"));
    v("NoSerieCertificado", t("NumeroCertificado"));
    v("CNPJ", t("CpfCnpj"));
    v("IE", ieLimpa(t("IeRg")));
    v("AtivaTrace", rs.campo(QStringLiteral("AtivaTrace")).toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    v("NfeRecepcao", t("NFeRecepcao"));
    v("NfeRetRecepcao", t("NFeRetRecepcao"));
    // Queued only by this writer; the screen's save does not supply a value for it.
    v("NfeCancelamento", t("NFeCancelamento"));
    v("NfeInutilizacao", t("NFeInutilizacao"));
    v("NfeConsultaProtocolo", t("NFeConsultaProtocolo"));
    v("NfeStatusServico", t("NFeStatusServico"));
    v("NfeRecepcaoEvento", t("NFeRecepcaoEvento"));
    v("NfeRecepcaoDPEC", t("NfeRecepcaoDPEC"));
    v("NfeConsultaDPEC", t("NfeConsultaDPEC"));
    v("NfeConsultaDest", t("NfeConsultaDest"));
    v("NfeDownloadNF", t("NfeDownloadNF"));
    v("NFeManifestacao", t("NFeManifestacao"));
    v("NfeConsultaCadastro", t("NfeConsultaCadastro"));
    v("URLConsultaNFe", t("URLConsultaNFe"));
    v("NFeAutorizacao", t("NfeAutorizacao"));
    v("NFeRetAutorizacao", t("NfeRetAutorizacao"));
    // Null is tested first so that an unset time zone is stored as empty text and not as a number.
    v("Fusohorario", rs.campo(QStringLiteral("FusoHorario")).isNull() ? QString() : n("FusoHorario"));
    v("VerProc", QStringLiteral("3.10"));
    v("PathPrincipal", arquivos::pastaPrograma());
    // Drops the 12 characters of "Emitido por ", so "Emitido por X - site" is stored as "X -
    // site".
    v("DanfeInfo", textoDanfeInfo().mid(QStringLiteral("Emitido por ").size()));
    v("tipoDanfe", n("FormatoDANFE"));
    v("TotalizarCfop", QStringLiteral("0"));
    v("UnidadeFederadaCodigo", t("EstadoIBGE"));
    v("TipoEmissao", n("TipoEmissao"));
    v("SizeFontObs", n("DadosAdFonte"));
    v("DanfeTpDesc", n("DANFEDesconto"));
    v("DanfeCanhoto", n("DANFECanhoto"));
    // The query brings no decimal places, so both formats are the ones the screen's writer uses
    // for blank boxes.
    v("FormatoItemQtd", QStringLiteral(",0.####"));
    v("FormatoItemUnt", QStringLiteral(",0.0000"));
    // A port of zero or less becomes empty text for the proxy, whereas the mail port is stored as
    // its number even when it is 0.
    const qlonglong portaProxy = rs.campo(QStringLiteral("EmailProxyPorta")).toLongLong();
    e.valor(kProxy, QStringLiteral("Host"), t("EmailServidorProxy"));
    e.valor(kProxy, QStringLiteral("Porta"), portaProxy > 0 ? QString::number(portaProxy) : QString());
    e.valor(kProxy, QStringLiteral("Usuario"), t("EmailProxyusuario"));
    e.valor(kEmail, QStringLiteral("PadraoEnvio"), t("EmailPadraoEnvio"));
    e.valor(kEmail, QStringLiteral("eMail"), t("EmailEndereco"));
    e.valor(kEmail, QStringLiteral("NomeExibicao"), QStringLiteral("Nota Fiscal Eletrônica"));
    e.valor(kEmail, QStringLiteral("ServidorSMTP"), t("EmailSMTP"));
    e.valor(kEmail, QStringLiteral("SSL"),
            rs.campo(QStringLiteral("EmailServidorConexaoSSL")).toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    e.valor(kEmail, QStringLiteral("Porta"), n("EmailPortaSMTP"));
    // The passwords are opened from the table's columns and passed on in clear for the secrets to
    // keep; they are not queued in e.
    return gravarRegistroNFe(e, r, t("CpfCnpj"), abrirSenhaGuardada(rs.campo(QStringLiteral("EmailSenhaUsuario"))),
                             abrirSenhaGuardada(rs.campo(QStringLiteral("EmailProxySenha"))));
}

} // namespace nfegerenciador
