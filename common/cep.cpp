#include "common/cep.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"

#include <QFileInfo>
#include <exception>
#include <memory>

namespace {

void mostrarErro(const QString& texto)
{
    ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
}

bool existeCep(const QString& caminho) { return QFileInfo(arquivos::normalizarCaminho(caminho)).isFile(); }

// The id found by the query, or 0 when it gives no row.
long idEncontrado(const QString& sql, const QVariantList& parametros)
{
    db::Recordset rs = goConexao->consultar(sql, parametros);
    return rs.eof() ? 0 : static_cast<long>(rs.campo(0).toLongLong());
}

// Inserts with a fresh key; 0 when the insert failed (its message was shown).
long inserir(const QString& tabela, const QString& sql, const QVariantList& resto)
{
    long chave = 0;
    const int r = gfInserirComNovoID(
        tabela, [&](long id) {
            QVariantList p{QVariant::fromValue<qint64>(id)};
            p.append(resto);
            return gfExecutarSQL(sql, 1, false, p);
        },
        &chave);
    return r == kSqlExecutado ? chave : 0;
}

} // namespace

QString gfLocalizarArquivoCep()
{
    const QString nome = QString::fromLatin1(ksArquivoCep);
    if (!gsCaminhoCep.trimmed().isEmpty()) {
        const QString c = arquivos::juntarCaminho(gsCaminhoCep, nome);
        if (existeCep(c)) return arquivos::normalizarCaminho(c);
    }
    for (const QString& pasta : {gsCaminhoRede, arquivos::pastaPrograma()}) {
        if (pasta.trimmed().isEmpty())
            continue;
        const QString c = arquivos::juntarCaminho(pasta, nome);
        if (existeCep(c)) return arquivos::normalizarCaminho(c);
    }
    return {};
}

bool gfConsultarCep(const QString& psCep, QString& psEndereco, QString& psComplemento, long& plBairroID)
{
    ui::CursorOcupado cursor;
    const QString arquivo = gfLocalizarArquivoCep();
    if (arquivo.isEmpty()) {
        mostrarErro(QStringLiteral("Base de Dados de CEP não foi localizada"));
        return false;
    }
    try {
        QString endereco, complemento, bairro, cidade, uf;
        {
            db::ParametrosConexao p;
            p.tipoAcesso = QStringLiteral("ACCESS");
            p.arquivo = arquivo;
            std::unique_ptr<db::Conexao> cep = db::Conexao::abrir(p);
            db::Recordset rs = cep->consultar(
                QStringLiteral("SELECT TIPO_LOG, LOGRADOURO, COMPLE_LOG, BAIRRO, CIDADE, ESTADO "
                               "FROM Ceps WHERE CEP8_LOG = ?"),
                {psCep});
            if (rs.eof()) {
                rs.fechar();
                cep->fechar();
                mostrarErro(QStringLiteral("Cep não localizado"));
                return false;
            }
            endereco = rs.campo(QStringLiteral("TIPO_LOG")).toString() + QLatin1Char(' ')
                       + rs.campo(QStringLiteral("LOGRADOURO")).toString();
            complemento = rs.campo(QStringLiteral("COMPLE_LOG")).toString();
            bairro = rs.campo(QStringLiteral("BAIRRO")).toString();
            cidade = rs.campo(QStringLiteral("CIDADE")).toString();
            uf = rs.campo(QStringLiteral("ESTADO")).toString();
            rs.fechar();
            cep->fechar();
        }

        const QVariant unidade = QVariant::fromValue<qint64>(ui::servicos().unidadeAtual());
        const QString ufMaiuscula = uf.toUpper();
        long estado = idEncontrado(QStringLiteral("SELECT EstadoID FROM Estado WHERE UF = ?"), {ufMaiuscula});
        if (estado == 0) {
            estado = inserir(QStringLiteral("Estado"),
                             QStringLiteral("INSERT INTO Estado (EstadoID, PaisID, Nome, UF, UnidadeOperacionalID) "
                                            "VALUES (?, 1, ?, ?, ?)"),
                             {uf, uf, unidade});
            if (estado == 0)
                return false; // a row that was not written must not be handed on
        }
        long idCidade = idEncontrado(
            QStringLiteral("SELECT CidadeID FROM Cidade WHERE EstadoID = ? AND Descricao = ?"),
            {QVariant::fromValue<qint64>(estado), cidade});
        if (idCidade == 0) {
            idCidade = inserir(QStringLiteral("Cidade"),
                               QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, "
                                              "UnidadeOperacionalID) VALUES (?, ?, '00', ?, ?)"),
                               {cidade, QVariant::fromValue<qint64>(estado), unidade});
            if (idCidade == 0)
                return false;
        }
        long idBairro = idEncontrado(
            QStringLiteral("SELECT BairroID FROM Bairro WHERE CidadeID = ? AND Descricao = ?"),
            {QVariant::fromValue<qint64>(idCidade), bairro});
        if (idBairro == 0) {
            idBairro = inserir(QStringLiteral("Bairro"),
                               QStringLiteral("INSERT INTO Bairro (BairroID, CidadeID, Descricao, "
                                              "UnidadeOperacionalID) VALUES (?, ?, ?, ?)"),
                               {QVariant::fromValue<qint64>(idCidade), bairro, unidade});
            if (idBairro == 0)
                return false;
        }
        psEndereco = endereco;
        psComplemento = complemento;
        plBairroID = idBairro;
        return true;
    } catch (const db::ErroBD& e) {
        gfMostrarMensagemRodape(QStringLiteral("Erro ao tentar acessar a base de dados de Cep."));
        mostrarErro(e.descricao());
        return false;
    } catch (const std::exception& e) {
        gfMostrarMensagemRodape(QStringLiteral("Erro ao tentar acessar a base de dados de Cep."));
        mostrarErro(QString::fromLocal8Bit(e.what()));
        return false;
    }
}
