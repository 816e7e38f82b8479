#pragma once
// A fresh desktop database file per test, and helpers to run statements on it.
#include "platform/db/conexao.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace db::teste {

class BancoDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        con = abrir();
    }

    QString arquivo() const { return pasta.filePath(QStringLiteral("Telvarin.MDB")); }

    std::unique_ptr<Conexao> abrir(int esperaMs = 5000) const
    {
        ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = arquivo();
        p.criarSeAusente = true;
        p.tempoEsperaMs = esperaMs;
        return Conexao::abrir(p);
    }

    void sql(const QString& s, const QVariantList& parametros = {}) { con->executar(s, parametros); }
    void sql(const QStringList& l)
    {
        for (const QString& s : l) con->executar(s);
    }

    Valor valor(const QString& s, const QVariantList& parametros = {})
    {
        Recordset rs = con->consultar(s, parametros);
        if (rs.eof()) {
            ADD_FAILURE() << "sem registros: " << s.toStdString();
            return {};
        }
        return rs.campo(0);
    }
    qint64 contar(const QString& s) { return valor(s).toLongLong(); }

    // The kind of error the statement raises, or nothing when it runs.
    std::optional<TipoErro> erro(const QString& s)
    {
        try {
            con->executar(s);
        } catch (const ErroBD& e) {
            descricao = e.descricao();
            return e.tipo();
        }
        return std::nullopt;
    }

    QTemporaryDir pasta;
    std::unique_ptr<Conexao> con;
    QString descricao; // of the last error caught by erro()
};

} // namespace db::teste
