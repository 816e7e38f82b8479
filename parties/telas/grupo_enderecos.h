#pragma once
// The four address tabs of the client register as one group: it builds a
// PainelEndereco into each of four existing pages of the form's tab control and
// loads, clears, saves and deletes the held party's addresses.
//
// A tab saves its own address (one statement); the addresses typed since the
// load go with the party's own save too (GravacaoComPessoa). Answering Yes to the copy
// question then writes the same address to every other usable tab (the
// residential one only for a natural person) in one transaction: all of them
// or none. Without a held party nothing is saved.
#include "parties/telas/painel_endereco.h"

#include <QObject>
#include <array>
#include <functional>

class QTabWidget;
namespace comum {
class VigiaAlteracoes;
}

namespace pessoas {

class GrupoEnderecos : public QObject {
    Q_OBJECT
public:
    // What the group asks of the form that holds it.
    struct Contexto {
        std::function<long()> pessoa;       // held party id; 0: none
        std::function<bool()> pessoaFisica; // the held party is a natural person
        std::function<qint16()> permissao;  // the form's write permission (its Tag)
        // The unit delete guard; it only answers (the group shows the refusal box).
        // Empty: always allowed.
        std::function<bool()> permitirExclusaoUnidade;
        std::function<void()> sair; // unloads the form
    };

    // Builds the panels into abas->widget(primeiraAba + i), i = 0..3 (a page
    // without a layout gets one). The group belongs to the tab control. The panels
    // start empty: limpar() fills the country lists (it reads the database).
    GrupoEnderecos(QTabWidget* abas, int primeiraAba, Contexto ctx);

    PainelEndereco* painel(int i) const { return paineis_[size_t(i)]; }
    // The UF shown on the commercial tab, by which the state registration is judged.
    QString ufComercial() const { return painel(kEnderecoComercial - 1)->uf(); }

    // Clears the four tabs and forgets their address ids.
    void limpar();
    // Clears, then shows the held party's addresses, each in its kind's tab; a tab
    // with an address gets its "&Excluir" (never for the head office).
    void carregar();
    void habilitarGravar(bool habilitar);
    void habilitarExcluir(bool habilitar);

    // Whether an address was typed since the load, clearing or save.
    bool alterado() const;
    // The addresses typed since then, as rows of the party; the checks run on each
    // (its tab in front when one fails) before anything is handed out.
    struct GravacaoComPessoa {
        QList<int> abas;
        QList<DadosEndereco> dados;
        long estadoAnterior = 0; // the head office's state before the save
        QList<DadosEndereco*> linhas();
    };
    bool prepararGravacaoComPessoa(GravacaoComPessoa& g);
    // After the party's save wrote them: the tabs keep their ids, and their edits are
    // saved; the head office's state, when it changed, gives the interstate rates as a
    // tab's own save does.
    void gravadasComPessoa(const GravacaoComPessoa& g);

    // The tab's "&Gravar" and "&Excluir".
    void gravar(int i);
    void excluir(int i);

private:
    void copiarParaOsOutros(int origem);
    void acompanharEstadoDaEmpresa(long estadoAnterior, qint16 permissao);
    bool abaUtilizavel(int i) const;

    QTabWidget* abas_;
    int primeiraAba_;
    Contexto ctx_;
    std::array<PainelEndereco*, kQuantidadeEnderecos> paineis_{};
    std::array<comum::VigiaAlteracoes*, kQuantidadeEnderecos> vigias_{};
};

} // namespace pessoas
