#include "schema/passos_34a81_apoio.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/literais.h"
#include "platform/db/erro.h"

#include <QRegularExpression>

namespace schema {

namespace {

QString tipoBase(const QString& tipo)
{
    return tipo.trimmed().toUpper();
}

bool ehChave(const QString& tipo)
{
    return tipoBase(tipo).startsWith(QLatin1String("CHAVE"));
}

QString nomeRestricaoChave(const ColunaDef& c)
{
    const int i = c.tipo.indexOf(QLatin1Char(':'));
    return i < 0 ? c.nome : c.tipo.mid(i + 1).trimmed();
}

QString tipoAccess(const QString& tipo)
{
    return tipo.trimmed();
}

QString definicao(DialetoPasso d, int versao, const ColunaDef& c)
{
    if (ehChave(c.tipo)) {
        const QString tipo = d == DialetoPasso::Access ? QStringLiteral("LONG") : QStringLiteral("BIGINT");
        return c.nome + QLatin1Char(' ') + tipo + QStringLiteral(" CONSTRAINT ") + nomeRestricaoChave(c)
               + QStringLiteral(" PRIMARY KEY");
    }
    if (d == DialetoPasso::Access) return c.nome + QLatin1Char(' ') + tipoAccess(c.tipo);
    const QString tipo = c.tipoSqlServer.isEmpty() ? tipoSqlServer(c.tipo, versao) : c.tipoSqlServer;
    return c.nome + QLatin1Char(' ') + tipo;
}

QString juntar(DialetoPasso d, int versao, const QList<ColunaDef>& colunas)
{
    QStringList partes;
    for (const ColunaDef& c : colunas) partes << definicao(d, versao, c);
    return partes.join(QStringLiteral(", "));
}

} // namespace

QString tipoSqlServer(const QString& tipoAccess, int versao)
{
    const QString t = tipoBase(tipoAccess);
    // Versions 73 and 79 write whole numbers, texts and dates without NULL.
    const bool semNull = versao == 73 || versao == 79;
    const QString sufixoNull = semNull ? QString() : QStringLiteral(" NULL");
    static const QRegularExpression texto(QStringLiteral("^TEXT\\s*\\((\\d+)\\)(.*)$"));
    if (t == QLatin1String("LONG")) return QStringLiteral("BIGINT") + sufixoNull;
    if (t == QLatin1String("LONG NULL")) return QStringLiteral("BIGINT NULL");
    if (t == QLatin1String("LONG NOT NULL")) return QStringLiteral("BIGINT NOT NULL");
    if (t == QLatin1String("DOUBLE"))
        return versao == 73 ? QStringLiteral("DECIMAL(20,4)") : QStringLiteral("NUMERIC(22,4) NULL");
    if (t == QLatin1String("DOUBLE NOT NULL"))
        return versao == 73 ? QStringLiteral("DECIMAL(20,4) NOT NULL") : QStringLiteral("NUMERIC(22,4) NOT NULL");
    if (t == QLatin1String("DATE") || t == QLatin1String("DATETIME")) return QStringLiteral("DATETIME") + sufixoNull;
    if (t == QLatin1String("YESNO")) return QStringLiteral("BIT");
    if (t == QLatin1String("MEMO")) return QStringLiteral("VARCHAR(MAX) NULL");
    if (t == QLatin1String("TEXT")) return QStringLiteral("VARCHAR(255)");
    if (t == QLatin1String("TIME")) return QStringLiteral("DATETIME") + sufixoNull;
    const auto m = texto.match(t);
    if (m.hasMatch()) {
        const QString resto = m.captured(2).trimmed();
        if (resto == QLatin1String("NOT NULL")) return QStringLiteral("VARCHAR(%1) NOT NULL").arg(m.captured(1));
        return QStringLiteral("VARCHAR(%1)").arg(m.captured(1)) + sufixoNull;
    }
    return tipoAccess.trimmed();
}

QString sqlCriarTabela(DialetoPasso dialeto, int versao, const QString& tabela, const QList<ColunaDef>& colunas)
{
    return QStringLiteral("CREATE TABLE ") + tabela + QStringLiteral(" (") + juntar(dialeto, versao, colunas)
           + QLatin1Char(')');
}

QString sqlCriarTabelaTrabalho(DialetoPasso dialeto, int versao, const QString& tabela,
                               const QList<ColunaDef>& colunas)
{
    QList<ColunaDef> semChave;
    QString chave;
    QString restricao;
    for (const ColunaDef& c : colunas) {
        if (ehChave(c.tipo)) {
            chave = c.nome;
            restricao = nomeRestricaoChave(c);
            semChave << ColunaDef{c.nome, QStringLiteral("LONG NOT NULL")};
        } else {
            semChave << c;
        }
    }
    semChave << ColunaDef{QStringLiteral("NumeroHD"), QStringLiteral("TEXT(50) NOT NULL")};
    QString sql = QStringLiteral("CREATE TABLE ") + tabela + QStringLiteral(" (") + juntar(dialeto, versao, semChave);
    if (!chave.isEmpty())
        sql += QStringLiteral(", CONSTRAINT ") + restricao + QStringLiteral(" PRIMARY KEY (NumeroHD, ") + chave + QLatin1Char(')');
    return sql + QLatin1Char(')');
}

QString sqlAdicionarColunas(DialetoPasso dialeto, int versao, const QString& tabela, const QList<ColunaDef>& colunas)
{
    const QString add = dialeto == DialetoPasso::Access ? QStringLiteral(" ADD COLUMN ") : QStringLiteral(" ADD ");
    return QStringLiteral("ALTER TABLE ") + tabela + add + juntar(dialeto, versao, colunas);
}

QStringList sqlAdicionarColunaACada(DialetoPasso dialeto, int versao, const QString& tabela,
                                    const QList<ColunaDef>& colunas)
{
    QStringList l;
    for (const ColunaDef& c : colunas) l << sqlAdicionarColunas(dialeto, versao, tabela, {c});
    return l;
}

QString sqlChaveEstrangeira(const QString& nome, const QString& tabela, const QString& coluna,
                            const QString& tabelaReferida, const QString& colunaReferida)
{
    return QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5)")
        .arg(tabela, nome, coluna, tabelaReferida, colunaReferida);
}

QString criar(const QString& tabela, const QList<ColunaDef>& colunas)
{
    return sqlCriarTabela(DialetoPasso::Access, 0, tabela, colunas);
}

QString criarTrabalho(const QString& tabela, const QList<ColunaDef>& colunas)
{
    return sqlCriarTabelaTrabalho(DialetoPasso::Access, 0, tabela, colunas);
}

QString adicionar(const QString& tabela, const QString& coluna, const QString& tipo)
{
    return sqlAdicionarColunas(DialetoPasso::Access, 0, tabela, {{coluna, tipo}});
}

QString adicionarVarias(const QString& tabela, const QList<ColunaDef>& colunas)
{
    return sqlAdicionarColunas(DialetoPasso::Access, 0, tabela, colunas);
}

QString remover(const QString& tabela, const QString& coluna)
{
    return QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabela, coluna);
}

QString fk(const QString& nome, const QString& tabela, const QString& coluna, const QString& tabelaReferida,
           const QString& colunaReferida)
{
    return sqlChaveEstrangeira(nome, tabela, coluna, tabelaReferida, colunaReferida);
}

QString literalTexto(const QString& texto)
{
    return gfFormatarTextoSQL(texto);
}

QString literalTexto(const db::Valor& valor)
{
    if (valor.isNull()) return QStringLiteral("Null");
    return gfFormatarTextoSQL(valor.toString());
}

QString literalNumero(double valor)
{
    return gfFormatarNumeroSQL(valor);
}

QString literalNumero(const db::Valor& valor)
{
    if (valor.isNull()) return QStringLiteral("Null");
    return gfFormatarNumeroSQL(valor.toDouble());
}

QString literalInteiro(const db::Valor& valor)
{
    if (valor.isNull()) return QStringLiteral("Null");
    return QString::number(valor.toLongLong());
}

QString literalData(const db::Valor& valor)
{
    if (valor.isNull()) return QStringLiteral("Null");
    QDateTime momento = valor.toDateTime();
    if (!momento.isValid()) {
        const QDate dia = valor.toDate();
        if (!dia.isValid()) return QStringLiteral("Null");
        momento = QDateTime(dia, QTime(0, 0));
    }
    const QString l = gfFormatarDataSQL(momento);
    return l.isEmpty() ? QStringLiteral("Null") : l;
}

long proximoID(const QString& tabela)
{
    return gfPegarProximoID(tabela);
}

long proximoIDNegativo(const QString& tabela)
{
    return gfPegarProximoIDNegativo(tabela);
}

void executar(ContextoPasso& contexto, const QStringList& comandos)
{
    for (const QString& c : comandos) contexto.sql(c);
}

db::Recordset consultar(ContextoPasso& contexto, const QString& sql)
{
    return contexto.conexao().consultar(sql, {}, db::Cursor::Cliente);
}

QList<long> lerInteiros(ContextoPasso& contexto, const QString& sql)
{
    QList<long> valores;
    db::Recordset rs = consultar(contexto, sql);
    while (!rs.eof()) {
        valores << static_cast<long>(rs.campo(0).toLongLong());
        rs.moveNext();
    }
    rs.fechar();
    return valores;
}

bool existeColuna(ContextoPasso& contexto, const QString& tabela, const QString& coluna)
{
    try {
        db::Recordset rs = contexto.conexao().consultar(
            QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(coluna, tabela));
        rs.fechar();
        return true;
    } catch (const db::ErroBD&) {
        return false;
    }
}

QList<long> unidadesConfiguradas(ContextoPasso& contexto)
{
    return lerInteiros(contexto, QStringLiteral("SELECT UnidadeOperacionalID FROM ConfiguracaoUnidadeOperacional"));
}

void inserirCoordenadasPadrao(ContextoPasso& contexto, const QList<int>& tipos,
                              const std::function<QList<int>(int)>& campos, int ordem, int tamanhoFonte,
                              const std::function<PosicaoCampo(int, int)>& posicao)
{
    for (long unidade : unidadesConfiguradas(contexto)) {
        for (int tipo : tipos) {
            const QList<int> lista = campos(tipo);
            for (int i = 0; i < lista.size(); ++i) {
                const PosicaoCampo p = posicao(tipo, i);
                contexto.sql(QStringLiteral("INSERT INTO CoordenadaNota (CampoNotaID, UnidadeOperacionalID, TipoNotaID, "
                                            "Ordem, Linha, Coluna, TamanhoFonte, Negrito, Imprimir, NomeFonte) "
                                            "VALUES (%1, %2, %3, %4, %5, %6, %7, FALSE, FALSE, 'Arial Narrow')")
                                 .arg(lista[i])
                                 .arg(unidade)
                                 .arg(tipo)
                                 .arg(ordem)
                                 .arg(p.linha)
                                 .arg(p.coluna)
                                 .arg(tamanhoFonte));
            }
        }
    }
}

void inserirCoordenadasPadrao(ContextoPasso& contexto, const QList<int>& tipos, const QList<int>& campos,
                              int ordem, int linha, int coluna, int tamanhoFonte)
{
    inserirCoordenadasPadrao(
        contexto, tipos, [&](int) { return campos; }, ordem, tamanhoFonte,
        [&](int, int) { return PosicaoCampo{linha, coluna}; });
}

QString sqlInserirCampoNota(int campoNotaID, const QString& nomeCampo)
{
    return QStringLiteral("INSERT INTO CampoNota (CampoNotaID, NomeCampo) VALUES (%1, %2)")
        .arg(QString::number(campoNotaID), literalTexto(nomeCampo));
}

QString sqlRenomearCampoNota(int campoNotaID, const QString& nomeCampo)
{
    return QStringLiteral("UPDATE CampoNota SET NomeCampo = %1 WHERE CampoNotaID = %2")
        .arg(literalTexto(nomeCampo), QString::number(campoNotaID));
}

QString sqlInserirTela(int telaID, const QString& descricao, const QString& nomeForm, std::optional<int> sequencia)
{
    if (sequencia)
        return QStringLiteral("INSERT INTO Tela (TelaID, Descricao, NomeForm, Sequencia) VALUES (%1, %2, %3, %4)")
            .arg(QString::number(telaID), literalTexto(descricao), literalTexto(nomeForm), QString::number(*sequencia));
    return QStringLiteral("INSERT INTO Tela (TelaID, Descricao, NomeForm) VALUES (%1, %2, %3)")
        .arg(QString::number(telaID), literalTexto(descricao), literalTexto(nomeForm));
}

QString sqlRenomearTela(int telaID, const QString& descricao, const QString& nomeForm)
{
    if (nomeForm.isEmpty())
        return QStringLiteral("UPDATE Tela SET Descricao = %1 WHERE TelaID = %2")
            .arg(literalTexto(descricao), QString::number(telaID));
    return QStringLiteral("UPDATE Tela SET Descricao = %1, NomeForm = %2 WHERE TelaID = %3")
        .arg(literalTexto(descricao), literalTexto(nomeForm), QString::number(telaID));
}

QString sqlInserirCodigo(const QString& tabela, const QString& colunaId, long id, const QString& descricao)
{
    return QStringLiteral("INSERT INTO %1 (%2, Descricao) VALUES (%3, %4)")
        .arg(tabela, colunaId, QString::number(id), literalTexto(descricao));
}

QString literalHora4(const db::Valor& valor)
{
    if (valor.isNull()) return QStringLiteral("Null");
    static const QRegularExpression hora(QStringLiteral("(\\d{1,2}):(\\d{2})"));
    const auto m = hora.match(valor.toString());
    if (!m.hasMatch()) return QStringLiteral("Null");
    return QLatin1Char('\'') + m.captured(1).rightJustified(2, QLatin1Char('0')) + m.captured(2) + QLatin1Char('\'');
}

} // namespace schema
