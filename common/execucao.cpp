#include "common/execucao.h"

#include "common/avisos_adiados.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "platform/db/conexao.h"
#include "platform/db/identificador.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"

#include <QStringMatcher>
#include <stdexcept>

namespace {

QString ultimoErro;

const QString kPrefixoErro = QStringLiteral("Informe o seguinte erro para a Vantorel: ");
const QString kGravacaoEfetuada = QStringLiteral("Gravação efetuada com êxito.");
const QString kExclusaoEfetuada = QStringLiteral("Exclusão efetuada com êxito.");

// An earlier statement of the same save may have put its success into the status
// bar; after a failure it must not stay there.
void retirarAvisoDeExito()
{
    const QString atual = ui::servicos().textoRodape().trimmed();
    if (atual == kGravacaoEfetuada || atual == kExclusaoEfetuada) gfMostrarMensagemRodape(QString());
}

// Drivers word a duplicate key in English or Portuguese; the word must not be
// the first character of the text. A busy database or an integrity failure is
// never a duplicate, whatever its text carries: a fresh key would not cure it.
bool ehChaveDuplicada(const db::ErroBD& e)
{
    if (e.tipo() == db::TipoErro::Integridade || e.tipo() == db::TipoErro::Ocupado) return false;
    const QString& t = e.descricao();
    return t.indexOf(QLatin1String("duplicate"), 1, Qt::CaseSensitive) >= 1 || t.indexOf(QLatin1String("duplicada"), 1, Qt::CaseSensitive) >= 1;
}

void mostrarErroGeral(const QString& descricao)
{
    retirarAvisoDeExito();
    ui::dialogos().beep();
    comum::mostrarAviso(kPrefixoErro + QChar(13) + descricao, ui::Icone::Critico, gsNomeEmpresa);
}

// Table names come from the program, but they still go into the statement text.
void verificarNomeTabela(const QString& tabela)
{
    if (!db::identificadorValido(tabela))
        throw std::invalid_argument("nome de tabela inválido: " + tabela.toStdString());
}

long lerAgregado(const QString& funcao, const QString& coluna, const QString& tabela)
{
    verificarNomeTabela(tabela);
    if (!goConexao) throw std::logic_error("sem conexão com o banco de dados");
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT %1(%2) AS UltimoID FROM %3").arg(funcao, coluna, tabela), {}, db::Cursor::Cliente);
    const long ultimo = rs.eof() ? 0 : gfTratarNuloInteiro(rs.campo(QStringLiteral("UltimoID")));
    rs.fechar();
    return ultimo;
}

int inserirComChave(const QString& tabela, long (*proxima)(const QString&),
                    const std::function<int(long)>& inserir, long* chaveUsada)
{
    bool primeira = true;
    long anterior = 0;
    for (;;) {
        const long chave = proxima(tabela);
        if (!primeira && chave == anterior) {
            // The table did not move: the clash is not on the key, so retrying would loop for ever.
            mostrarErroGeral(ultimoErro);
            return kSqlErro;
        }
        if (chaveUsada) *chaveUsada = chave;
        const int r = inserir(chave);
        if (r != kSqlChaveDuplicada) return r;
        anterior = chave;
        primeira = false;
    }
}

} // namespace

QString gfUltimoErroSQL() { return ultimoErro; }

int gfExecutarSQL(const QString& psSql, qint16 piPermissao, bool pbMensagem, const QVariantList& pvParametros)
{
    // Whether the statement deletes only chooses the texts of a refusal and of a success shown:
    // the lines of a report, written by the thousand, are not searched for it.
    static const QStringMatcher kDelete(QStringLiteral("DELETE"), Qt::CaseInsensitive);
    const auto exclusao = [&] { return kDelete.indexIn(psSql) >= 0; };

    if (piPermissao == 0) {
        const QString recusa = exclusao()
                                   ? QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários")
                                   : QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários");
        ultimoErro = recusa;
        retirarAvisoDeExito();
        comum::mostrarAviso(recusa, ui::Icone::Critico, gsNomeEmpresa);
        return kSqlErro;
    }

    try {
        if (!goConexao) throw std::logic_error("sem conexão com o banco de dados");
        goConexao->executar(psSql, pvParametros);
    } catch (const db::ErroBD& e) {
        ultimoErro = e.descricao();
        if (ehChaveDuplicada(e)) return kSqlChaveDuplicada;
        mostrarErroGeral(ultimoErro);
        return kSqlErro;
    } catch (const std::exception& e) {
        ultimoErro = QString::fromUtf8(e.what());
        mostrarErroGeral(ultimoErro);
        return kSqlErro;
    }

    ultimoErro.clear();
    if (pbMensagem) gfMostrarMensagemRodape(exclusao() ? kExclusaoEfetuada : kGravacaoEfetuada);
    return kSqlExecutado;
}

QString gfColunaChave(const QString& psTabela)
{
    if (psTabela == QLatin1String("DescontoClienteProdutoBaseICMS"))
        return QStringLiteral("DesconClienteProdutoBaseICMSID");
    if (psTabela == QLatin1String("DescontoClienteProdutoBaseIPI"))
        return QStringLiteral("DescontClienteProdutoBaseIPIID");
    return psTabela + QStringLiteral("ID");
}

long gfPegarProximoID(const QString& psTabela)
{
    const long proximo = lerAgregado(QStringLiteral("MAX"), gfColunaChave(psTabela), psTabela) + 1;
    return proximo == 0 ? 1 : proximo;
}

long gfPegarProximoIDNegativo(const QString& psTabela)
{
    return lerAgregado(QStringLiteral("MIN"), psTabela + QStringLiteral("ID"), psTabela) - 1;
}

int gfInserirComNovoID(const QString& psTabela, const std::function<int(long)>& pfInserir, long* plChave)
{
    return inserirComChave(psTabela, &gfPegarProximoID, pfInserir, plChave);
}

int gfInserirComNovoIDNegativo(const QString& psTabela, const std::function<int(long)>& pfInserir,
                               long* plChave)
{
    return inserirComChave(psTabela, &gfPegarProximoIDNegativo, pfInserir, plChave);
}
