#pragma once
// A fiscal printer without the hardware: every command is recorded, and the result codes of
// the commands and the acknowledgement and status bytes of the printer's answers are scripted.
// It keeps the programmed rates, and a serial reading that succeeds writes the return file
// (Retorno.txt in the simulator's folder, ANSI text) with the reading it stands for.
#include "platform/impressorafiscal/impressora_fiscal.h"

#include <QList>
#include <deque>

namespace impressorafiscal {

class SimuladorImpressoraFiscal : public ImpressoraFiscal {
public:
    struct Comando {
        QString nome;
        QStringList argumentos;
    };
    struct Retorno {
        int ack = 6, st1 = 0, st2 = 0, codigo = kSucesso;
    };

    // Installs itself as the printer while it lives.
    SimuladorImpressoraFiscal();
    ~SimuladorImpressoraFiscal() override;
    SimuladorImpressoraFiscal(const SimuladorImpressoraFiscal&) = delete;
    SimuladorImpressoraFiscal& operator=(const SimuladorImpressoraFiscal&) = delete;

    // Codes of the next commands, in order; once used up, every command answers the default.
    void programarCodigo(int codigo) { codigos_.push_back(codigo); }
    void definirCodigoPadrao(int codigo) { codigoPadrao_ = codigo; }
    // The answer that retornoImpressora hands back (and the code it returns) once the queued
    // answers are used up.
    void definirRetorno(int ack, int st1, int st2, int codigo = kSucesso);
    // Answers of the next status reads, in order.
    void programarRetorno(int ack, int st1, int st2, int codigo = kSucesso)
    {
        retornos_.push_back({ack, st1, st2, codigo});
    }
    // The return file: a path of its own, or Retorno.txt in a folder.
    void definirArquivoRetorno(const QString& caminho) { arquivo_ = caminho; }
    void definirPastaRetorno(const QString& pasta);
    // The rates the printer holds, four digits each ("1800").
    void definirAliquotas(const QStringList& aliquotas) { aliquotas_ = aliquotas; }
    const QStringList& aliquotas() const { return aliquotas_; }

    const QList<Comando>& comandos() const { return comandos_; }
    // The commands by name without their "Bematech_FI_" prefix, with their arguments: one line each.
    QStringList registro() const;
    void limparRegistro() { comandos_.clear(); }
    int leiturasRetorno() const { return leituras_; }

    int executar(const QString& comando, const QStringList& argumentos = {}) override;
    int retornoImpressora(int& ack, int& st1, int& st2) override;
    int retornoAliquotas(QString& aliquotas) override;
    QString arquivoRetorno() const override { return arquivo_; }

private:
    int proximoCodigo();
    void escreverRetorno(const Comando& c) const;

    std::deque<int> codigos_;
    int codigoPadrao_ = kSucesso;
    std::deque<Retorno> retornos_;
    Retorno retornoPadrao_;
    int leituras_ = 0;
    QString arquivo_ = kArquivoRetornoPadrao;
    QStringList aliquotas_;
    QList<Comando> comandos_;
};

// The command name as the log shows it ("VendeItem" for "Bematech_FI_VendeItem").
QString nomeCurto(const QString& comando);

} // namespace impressorafiscal
