#pragma once
// The upgrade window and the upgrade it runs while it loads.
#include "platform/ui/formulario.h"

#include <QString>
#include <functional>

class QLabel;

namespace schema {

// A schema version as users see it: "1." and three digits (81 shows as "1.081").
QString textoVersao(int versao);

// "Telvarin", or "Brisvol" when the program runs under that executable name.
QString nomeBaseDesktop();
// The desktop database file of a folder and the copy taken before an upgrade of the
// database at `versaoAnterior` ("Cópia de Telvarin 10" + versaoAnterior + ".MDB").
QString arquivoBaseDesktop(const QString& pasta);
QString arquivoCopiaBaseDesktop(const QString& pasta, int versaoAnterior);

QString textoConfirmacaoAtualizacao(int versaoBD, int versaoPrograma);
QString textoAtualizacaoConcluida(int versaoPrograma);
QString textoAtualizacaoImpossivel();

// The whole upgrade of goConexao's database from its version to glParametro1, as the
// upgrade window runs it: confirmation, one backup copy before the first step, each
// step in one transaction with its version, the final messages and the what-is-new
// flag of every user. No screen of its own: prompts go through the dialog seam.
class AtualizacaoBD {
public:
    enum class Resultado { Cancelada,
                           Concluida,
                           Interrompida };

    // Opens goConexao again after the backup copy (the start-up's connection routine).
    std::function<void()> abrirConexao;
    // Progress of the run; optional.
    std::function<void(int versao, int versaoFinal)> aoIniciarPasso;

    Resultado executar();

    // The version the database had when the run began and the one it reached.
    int versaoInicial() const { return versaoInicial_; }
    int versaoAlcancada() const { return versaoAlcancada_; }

private:
    void fecharConexao();
    void copiarAntesDaExecucao();

    int versaoInicial_ = 0;
    int versaoAlcancada_ = 0;
};

// The upgrade window. Its load runs the whole upgrade (ui::formulario<frmatual>()
// creates and loads it); the start-up then closes the connection and ends the program
// whatever the outcome.
class frmatual : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmatual(QWidget* pai = nullptr);

    // How the upgrade opens goConexao again after the backup copy: the start-up's
    // connection routine. Without one, the desktop database of gsCaminhoRede is opened.
    static void definirAberturaConexao(std::function<void()> abrir);

    AtualizacaoBD::Resultado resultado() const { return resultado_; }

    QLabel* lblMensagem = nullptr;
    QLabel* lblVersao = nullptr;

protected:
    void aoCarregar() override;

private:
    AtualizacaoBD::Resultado resultado_ = AtualizacaoBD::Resultado::Cancelada;
};

} // namespace schema
