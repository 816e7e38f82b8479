/*
 * Turns the current settings into a database connection. The access type chooses between a file
 * path and an ODBC text, with passwords unsealed only while the text is being built. Opening
 * replaces the shared goConexao and then sets the product globals, so the settings must have been
 * read into the gs variables beforehand. Any failure along the way is reduced to one message,
 * shown to the user before the program ends.
 */
#include "shell/conexaobd.h"

#include "common/globais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/segredos/instalacao.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "shell/configuracao.h"

namespace {

// One value of an ODBC connection text; braces keep separators in it from ending it.
QString valorOdbc(const QString& valor)
{
    // A closing brace inside the value is doubled so that it does not end the braced text: a;b}
    // becomes {a;b}}}. Plain values, the empty one included, go through unchanged.
    const bool precisaChaves = valor.contains(u';') || valor.contains(u'{') || valor.contains(u'}')
                               || valor.startsWith(u' ') || valor.endsWith(u' ');
    if (!precisaChaves)
        return valor;
    QString escapado = valor;
    escapado.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + escapado + u'}';
}

QString senhaServidor()
{
    // gsSenhaBD holds the password as stored in the settings file, so it has to be opened at each
    // use; an empty one stays empty.
    return gfAbrirSenhaBD(gsSenhaBD);
}

struct ContaOracle {
    QString fonte;
    QString usuario;
    QString senha;
};

ContaOracle contaOracle()
{
    // Source and user fall back to defaults when not configured. A missing password becomes an
    // empty one, so the refusal comes from the server and not from here.
    const auto instalacao = segredos::instalacao();
    return {instalacao.valor(QLatin1String(ksConfigOracleFonte), QStringLiteral("XE")),
            instalacao.valor(QLatin1String(ksConfigOracleUsuario), QStringLiteral("SYSTEM")),
            instalacao.segredo(QLatin1String(ksConfigOracleSenha)).value_or(QString())};
}

} // namespace

db::ParametrosConexao gfParametrosConexaoBD()
{
    db::ParametrosConexao p;
    p.tipoAcesso = gsTipoAcesso;
    const QString driver = QStringLiteral("Driver={FreeTDS};Server=") + valorOdbc(gsServidor);
    if (gsTipoAcesso == QLatin1String("ACCESS")) {
        p.arquivo = arquivos::juntarCaminho(gsCaminhoRede, QLatin1String(ksArquivoBaseDesktop));
    } else if (gsTipoAcesso == QLatin1String("SQL-SERVER")) {
        p.odbc = driver + QStringLiteral(";Database=") + valorOdbc(gsDatabase)
                 + QStringLiteral(";UID=") + valorOdbc(gsUsuarioBD) + QStringLiteral(";PWD=")
                 + valorOdbc(senhaServidor()) + QStringLiteral(";TDS_Version=7.4");
    } else if (gsTipoAcesso == QLatin1String("SQL-SERVER-TC")
               || gsTipoAcesso == QLatin1String("SQL-SERVER 2005")) {
        // These two types log on with the Windows account and use a fixed database name, so
        // gsDatabase, gsUsuarioBD and the stored password are not consulted.
        p.odbc = driver + QStringLiteral(";Database=Telvarin;Trusted_Connection=Yes;TDS_Version=7.4");
    } else if (gsTipoAcesso == QLatin1String("ODBC")) {
        p.odbc = QStringLiteral("DSN=Telvarin");
    } else if (gsTipoAcesso == QLatin1String("ORACLE")) {
        const ContaOracle conta = contaOracle();
        p.odbc = QStringLiteral("DSN=") + valorOdbc(conta.fonte) + QStringLiteral(";UID=")
                 + valorOdbc(conta.usuario) + QStringLiteral(";PWD=") + valorOdbc(conta.senha);
    }
    return p;
}

QString gfTextoConexaoBD()
{
    // The type names compared here must stay in step with those in gfParametrosConexaoBD: a new
    // type needs a branch in both.
    if (gsTipoAcesso == QLatin1String("ACCESS")) {
        // A desktop database file has no password of its own here.
        return QStringLiteral("DRIVER={Microsoft Access Driver (*.mdb)};DBQ=") + gsCaminhoRede
               + QStringLiteral("\\") + QLatin1String(ksArquivoBaseDesktop) + QStringLiteral(";Uid=Admin; PWD=");
    }
    if (gsTipoAcesso == QLatin1String("SQL-SERVER")) {
        return QStringLiteral("Provider=SQLOLEDB;User ID=") + gsUsuarioBD + QStringLiteral(";Password=")
               + senhaServidor() + QStringLiteral(";Driver={SQL Server};Server=") + gsServidor
               + QStringLiteral(";DataBase=") + gsDatabase;
    }
    if (gsTipoAcesso == QLatin1String("SQL-SERVER-TC")) {
        return QStringLiteral("Provider=SQLOLEDB;Driver={SQL Server};Server=") + gsServidor
               + QStringLiteral(";DataBase=Telvarin;Trusted_Connection=yes");
    }
    if (gsTipoAcesso == QLatin1String("ORACLE")) {
        const ContaOracle conta = contaOracle();
        return QStringLiteral("Provider=MSDAORA.1;Data Source=") + conta.fonte + QStringLiteral(";User ID=")
               + conta.usuario + QStringLiteral(";Password=") + conta.senha;
    }
    if (gsTipoAcesso == QLatin1String("ODBC"))
        return QStringLiteral("DSN=Telvarin");
    if (gsTipoAcesso == QLatin1String("SQL-SERVER 2005")) {
        return QStringLiteral("Provider=SQLNCLI;Initial Catalog=Telvarin;Data Source=") + gsServidor
               + QStringLiteral(";integrated security=SSPI; persist security info=True;");
    }
    return {};
}

void gfAbrirConexaoBD()
{
    ui::servicos().definirCursorOcupado(true);
    QString descricao;
    bool falhou = false;
    try {
        // The parameters are built before the old connection is dropped, so a secret that cannot
        // be opened fails while goConexao is still untouched. The reset then releases the old
        // connection before the new one is opened.
        const db::ParametrosConexao parametros = gfParametrosConexaoBD();
        goConexao.reset();
        goConexao = db::Conexao::abrir(parametros);
    } catch (const db::ErroBD& e) {
        // The handlers only record the text; the dialog and the shutdown wait until the exception
        // has been dealt with.
        falhou = true;
        descricao = e.descricao();
    } catch (const segredos::ErroSegredo& e) {
        falhou = true;
        descricao = e.descricao();
    } catch (const std::exception& e) {
        falhou = true;
        descricao = QString::fromUtf8(e.what());
    }
    if (falhou) {
        ui::servicos().definirCursorOcupado(false);
        ui::dialogos().mensagem(descricao, ui::Botoes::Ok, ui::Icone::Nenhum, gsTituloSistema);
        if (gsTipoAcesso == QLatin1String("ACCESS"))
            gfExibirConBD();
        // This call leaves by exit or by exception, so the product globals below are set only
        // after a successful opening.
        gfEncerrarPrograma(1);
    }
    glSistemaID = klSistemaID;
    gsTituloSistema = QLatin1String(ksTituloSistema);
    ui::servicos().definirCursorOcupado(false);
}
