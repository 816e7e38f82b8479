#include "schema/criacao.h"

#include "common/globais.h"
#include "common/gravacao.h"
#include "common/nulos.h"
#include "platform/db/sqlite_base.h"
#include "platform/segredos/segredos.h"
#include "schema/inicial.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sqlite3.h>
#include <stdexcept>

namespace schema {

int lerVersaoBD(db::Conexao& conexao)
{
    db::Recordset rs = conexao.consultar(QStringLiteral("SELECT Versao FROM Configuracao"));
    return rs.eof() ? 0 : gfTratarNuloInteiro(rs.campo(QStringLiteral("Versao")));
}

bool executarPasso(int versao, QStringList* pAvisos)
{
    FuncaoPasso passo = passoVersao(versao);
    if (!passo) return false;
    if (!goConexao) throw std::logic_error("sem conexão com o banco de dados");
    db::Conexao& conexao = *goConexao;

    // The step and its version commit together: a run that stops never leaves a step
    // applied under the old version, so the next run neither repeats nor skips one.
    ContextoPasso contexto(conexao, gsTipoAcesso);
    comum::gravarEmTransacaoRepassando(conexao, [&] {
        passo(contexto);
        conexao.executar(QStringLiteral("UPDATE Configuracao SET Versao = ?"), {versao});
        return true;
    });
    if (pAvisos) *pAvisos += contexto.avisos();
    return true;
}

int executarPassos(int de, int ate, const AcompanhamentoPassos& acompanhamento)
{
    int alcancada = de;
    for (int versao = de + 1; versao <= ate; ++versao) {
        if (!passoVersao(versao)) break;
        if (acompanhamento.aoIniciarPasso) acompanhamento.aoIniciarPasso(versao, ate);
        QStringList avisos;
        executarPasso(versao, &avisos);
        alcancada = versao;
        if (acompanhamento.aoAvisar)
            for (const QString& a : avisos) acompanhamento.aoAvisar(a);
        if (acompanhamento.aoConcluirPasso) acompanhamento.aoConcluirPasso(versao);
    }
    return alcancada;
}

namespace {

class BaseSqlite {
public:
    BaseSqlite(const QString& arquivo, int modo)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db_, modo, nullptr);
        if (rc != SQLITE_OK) {
            const QString descricao = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
            sqlite3_close(db_);
            db_ = nullptr;
            throw db::ErroBD(db::TipoErro::Outro,
                             QStringLiteral("Não foi possível abrir %1: %2").arg(arquivo, descricao), rc);
        }
        sqlite3_busy_timeout(db_, 30000);
    }
    ~BaseSqlite() { sqlite3_close(db_); }
    BaseSqlite(const BaseSqlite&) = delete;
    BaseSqlite& operator=(const BaseSqlite&) = delete;
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

void copiarBaseDesktop(const QString& origem, const QString& destino)
{
    if (!QFileInfo::exists(origem))
        throw db::ErroBD(db::TipoErro::Outro, QStringLiteral("Arquivo não encontrado: ") + origem);
    // The copy is written beside the destination and takes its place only when whole, so an
    // old copy (or any file of that name) is overwritten and a failed copy leaves nothing.
    const QString temporario = destino + QStringLiteral(".tmp");
    QFile::remove(temporario);
    db::sqlite::criarArquivoDaCopia(temporario, origem);
    int rc;
    try {
        BaseSqlite fonte(origem, SQLITE_OPEN_READONLY);
        BaseSqlite copia(temporario, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup* backup = sqlite3_backup_init(copia.get(), "main", fonte.get(), "main");
        if (!backup)
            throw db::ErroBD(db::TipoErro::Outro, QString::fromUtf8(sqlite3_errmsg(copia.get())),
                             sqlite3_errcode(copia.get()));
        int tentativas = 0;
        do {
            rc = sqlite3_backup_step(backup, -1);
            // Another workstation writing: wait as the busy timeout would, then give up.
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                if (++tentativas > 300) break;
                QThread::msleep(100);
            }
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(backup);
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
    if (rc != SQLITE_DONE) {
        QFile::remove(temporario);
        const QString descricao = QString::fromUtf8(sqlite3_errstr(rc));
        throw db::ErroBD(rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? db::TipoErro::Ocupado : db::TipoErro::Outro,
                         QStringLiteral("Cópia de %1 não efetuada: %2").arg(origem, descricao), rc);
    }
    if ((QFileInfo::exists(destino) && !QFile::remove(destino)) || !QFile::rename(temporario, destino)) {
        QFile::remove(temporario);
        throw db::ErroBD(db::TipoErro::Outro, QStringLiteral("Não foi possível gravar a cópia ") + destino);
    }
}

namespace {

// The built-in administrator, party 2, becomes a user of group 1 (the first version
// ships only the support user, party 1, and version 2 deletes every other user; version
// 33 gives party 2 the user role). Columns added by later steps get the values those
// steps give existing users.
void completarUsuariosInternos(db::Conexao& conexao, const QString& senha, int versao)
{
    const qlonglong administrador = klAdministradorID;
    QStringList colunas{QStringLiteral("PessoaID"), QStringLiteral("GrupoUsuarioID"), QStringLiteral("NomeAcesso"),
                        QStringLiteral("SenhaSistema")};
    QVariantList valores{administrador, 1, QString::fromLatin1(ksLoginAdministrador), segredos::gerarHashSenha(senha)};
    if (versao >= 15) {
        // Version 69 gives the flag its 30-character name.
        colunas << QStringLiteral("NivelExperiencia")
                << (versao >= 69 ? QStringLiteral("ApresentarConfiguracaoNivelExp")
                                 : QStringLiteral("ApresentarConfiguracaoNivelExperiencia"));
        valores << 1 << 1;
    }
    if (versao >= 28) {
        colunas << QStringLiteral("UnidadeOperacionalID");
        valores << 7;
    }
    if (versao >= 60) {
        colunas << QStringLiteral("NovaVersao");
        valores << 0;
    }
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");

    conexao.executar(QStringLiteral("DELETE FROM PessoaUsuario WHERE PessoaID = ?"), {administrador});
    conexao.executar(QStringLiteral("INSERT INTO PessoaUsuario (%1) VALUES (%2)")
                         .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                     valores);
    db::Recordset papel =
        conexao.consultar(QStringLiteral(
                              "SELECT PessoaID FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 5"),
                          {administrador});
    const bool temPapel = !papel.eof();
    papel.fechar();
    if (!temPapel)
        conexao.executar(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 5)"),
                         {administrador});
}

// The head office (party 7) needs the commercial profile and a class of the register, as a
// unit saved in its data window has (supplier), or that window neither lists nor loads it
// and no NF-e gets an issuer.
void completarEmpresa(db::Conexao& conexao)
{
    db::Recordset classe = conexao.consultar(QStringLiteral(
        "SELECT PessoaID FROM Pessoa_ClassePessoa WHERE PessoaID = 7 AND ClassePessoaID IN (1, 4, 6, 12)"));
    const bool temClasse = !classe.eof();
    classe.fechar();
    if (!temClasse)
        conexao.executar(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (7, 4)"));
    // The reasons the database ships are the program's own (negative ids, stock corrections):
    // a cancellation needs one of the company's.
    db::Recordset motivo = conexao.consultar(QStringLiteral("SELECT MotivoAcertoID FROM MotivoAcerto WHERE "
                                                            "MotivoAcertoID > 0"));
    const bool temMotivo = !motivo.eof();
    motivo.fechar();
    if (!temMotivo)
        conexao.executar(QStringLiteral("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) "
                                        "VALUES (1, 'Cancelamento de Nota Fiscal', 7)"));
    db::Recordset perfil = conexao.consultar(QStringLiteral("SELECT PessoaID FROM PessoaCliente WHERE PessoaID = 7"));
    const bool temPerfil = !perfil.eof();
    perfil.fechar();
    if (temPerfil) return;
    conexao.executar(QStringLiteral("INSERT INTO PessoaCliente (UnidadeOperacionalID, PessoaID, CentroCustoID, "
                                    "DescontoPadrao, DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) "
                                    "VALUES (7, 7, (SELECT MIN(CentroCustoID) FROM CentroCusto), 0, 0, 0)"));
}

} // namespace

int criarBaseDados(const ParametrosCriacao& parametros)
{
    if (parametros.senhaAdministrador.trimmed().isEmpty())
        throw std::invalid_argument("a senha do administrador não pode ficar vazia");
    if (QFileInfo::exists(parametros.arquivo))
        throw std::invalid_argument("o arquivo já existe: " + parametros.arquivo.toStdString());

    if (goConexao) {
        try {
            goConexao->fechar();
        } catch (...) {}
        goConexao.reset();
    }
    const QString tipoAnterior = gsTipoAcesso;
    gsTipoAcesso = QStringLiteral("ACCESS");
    try {
        db::ParametrosConexao p;
        p.tipoAcesso = gsTipoAcesso;
        p.arquivo = parametros.arquivo;
        p.criarSeAusente = true;
        goConexao = db::Conexao::abrir(p);
        criarBaseInicial(*goConexao);
        const int alcancada = executarPassos(1, parametros.versaoFinal, parametros.acompanhamento);
        comum::gravarEmTransacaoRepassando(*goConexao, [&] {
            completarUsuariosInternos(*goConexao, parametros.senhaAdministrador, alcancada);
            if (alcancada == kVersaoPrograma) completarEmpresa(*goConexao);
            return true;
        });
        return alcancada;
    } catch (...) {
        if (goConexao) {
            try {
                goConexao->fechar();
            } catch (...) {}
            goConexao.reset();
        }
        gsTipoAcesso = tipoAnterior;
        QFile::remove(parametros.arquivo);
        throw;
    }
}

} // namespace schema
